#include "readers/AccessibleObject.h"

#include "platform/win32/SystemLibrary.h"

#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Spelled out rather than taken from a library: MinGW-w64's uuid library can hand out a stub for IID_IAccessible.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr IID kIDispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// How many answers others may hold at once (clients, and answers handed out that no client has collected) before an
// ask is left to Windows: each answer that no client collects keeps a global atom of the session's for as long as the
// clock runs, and the session has some 16,000 atoms for every program in it.
constexpr size_t kMostHeld = 256;

using ResultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStandardObject = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using AllocString = BSTR(WINAPI*)(const OLECHAR*);

HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    const auto allocString = SystemFunction<AllocString>(L"oleaut32.dll", "SysAllocString");
    *out = allocString != nullptr ? allocString(text.c_str()) : nullptr;
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(long number, VARIANT* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

HRESULT ReturnNothing(VARIANT* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    out->vt = VT_EMPTY;
    return S_FALSE;
}

} // namespace

// The client area of a window as an accessible object: itself (child id 0) and its children, simple elements with ids
// from 1 (ReadParts). What a screen reader asks of the window as a whole (where it is, its parent, its
// focus) the system's own object for the client area answers. Each answer is an object of its own, which lives while
// others hold it and is listed meanwhile among those the server has handed out.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(std::shared_ptr<const Published<FaceView>> view, ComRef<IAccessible> standard,
                     std::vector<AccessibleObject*>& handedOut)
        : view_(std::move(view)), standard_(std::move(standard)), handedOut_(&handedOut) {
        handedOut_->push_back(this);
    }

    void Disconnect() {
        standard_.Reset();
        handedOut_ = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, kIAccessible) || IsEqualIID(iid, kIDispatch) || IsEqualIID(iid, kIUnknown)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this; // off the server's list as it goes
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: the object is used through its own methods only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) {
            *count = 0;
        }
        return count != nullptr ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return Connected() ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!Connected()) {
            return RPC_E_DISCONNECTED;
        }
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = static_cast<long>(ReadParts().size());
        return S_OK;
    }

    // The children are simple elements, with no object of their own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!Connected()) {
            return RPC_E_DISCONNECTED;
        }
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        return ChildAt(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const FaceView view = view_->Read();
        return Answer(
            child, [&] { return ReturnText(view.title, name); },
            [&](const FacePartLayout& part) { return ReturnText(SpokenName(part, view.face), name); });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const FaceView view = view_->Read();
        return Answer(
            child, [&] { return ReturnText(FaceValue(view.face), value); },
            [&](const FacePartLayout& part) { return ReturnText(SpokenValue(part, view.face), value); });
    }

    // A part's hint describes it.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        const FaceView view = view_->Read();
        return Answer(
            child, [&] { return ReturnText(L"", description); },
            [&](const FacePartLayout& part) { return ReturnText(HintOf(part, view.face), description); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Answer(
            child, [&] { return ReturnNumber(static_cast<long>(AccessibleRole::Clock), role); },
            [&](const FacePartLayout& part) { return ReturnNumber(static_cast<long>(RoleOf(part)), role); });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Answer(
            child, [&] { return standard_->get_accState(child, state); },
            [&](const FacePartLayout& part) {
                const bool shown = IsShown(part, view_->Read().face);
                return ReturnNumber(STATE_SYSTEM_READONLY | (shown ? 0 : STATE_SYSTEM_INVISIBLE), state);
            });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Answer(
            child, [&] { return ReturnText(L"", help); }, [&](const FacePartLayout&) { return ReturnText(L"", help); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return DISP_E_MEMBERNOTFOUND; }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Answer(
            child, [&] { return standard_->get_accKeyboardShortcut(child, shortcut); },
            [&](const FacePartLayout&) { return ReturnText(L"", shortcut); });
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
        return Connected() ? standard_->get_accFocus(focused) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
        return Connected() ? ReturnNothing(selected) : RPC_E_DISCONNECTED;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Answer(
            child, [&] { return standard_->get_accDefaultAction(child, action); },
            [&](const FacePartLayout&) { return ReturnText(L"", action); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Answer(
            child, [&] { return standard_->accSelect(flags, child); },
            [&](const FacePartLayout&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Answer(
            child, [&] { return standard_->accDoDefaultAction(child); },
            [&](const FacePartLayout&) { return DISP_E_MEMBERNOTFOUND; });
    }

    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return Answer(
            child, [&] { return standard_->accLocation(left, top, width, height, child); },
            [&](const FacePartLayout& part) {
                if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
                    return E_POINTER;
                }
                const RECT at = OnScreen(view_->Read(), part);
                *left = at.left;
                *top = at.top;
                *width = at.right - at.left;
                *height = at.bottom - at.top;
                return S_OK;
            });
    }

    // From the window to its first or last shown child, and from a child to the shown ones before and after it; the
    // window among the windows beside it, as the system's object says.
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!Connected()) {
            return RPC_E_DISCONNECTED;
        }
        if (end == nullptr) {
            return E_POINTER;
        }
        const std::vector<const FacePartLayout*>& children = ReadParts();
        const Face face = view_->Read().face;
        auto shownFrom = [&](long from, long step) -> HRESULT {
            for (long id = from; id >= 1 && id <= static_cast<long>(children.size()); id += step) {
                if (IsShown(*children[static_cast<size_t>(id - 1)], face)) {
                    return ReturnNumber(id, end);
                }
            }
            return ReturnNothing(end);
        };
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) {
                return shownFrom(1, 1);
            }
            if (direction == NAVDIR_LASTCHILD) {
                return shownFrom(static_cast<long>(children.size()), -1);
            }
            return standard_->accNavigate(direction, start, end);
        }
        if (ChildAt(start) == nullptr) {
            return E_INVALIDARG;
        }
        switch (direction) {
        case NAVDIR_NEXT:
        case NAVDIR_DOWN:
        case NAVDIR_RIGHT:
            return shownFrom(start.lVal + 1, 1);
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP:
        case NAVDIR_LEFT:
            return shownFrom(start.lVal - 1, -1);
        default:
            return ReturnNothing(end);
        }
    }

    // The shown child under a point of the screen, or the window itself.
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        if (!Connected()) {
            return RPC_E_DISCONNECTED;
        }
        const FaceView view = view_->Read();
        RECT client{};
        GetClientRect(view.window, &client);
        MapWindowPoints(view.window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const POINT at{x, y};
        if (!PtInRect(&client, at)) {
            return ReturnNothing(found);
        }
        const FacePartLayout* part = ReadPartAtScreen(view, at);
        return ReturnNumber(part != nullptr ? ReadIdOf(*part) : CHILDID_SELF, found);
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleObject() {
        if (handedOut_ != nullptr) {
            handedOut_->erase(std::remove(handedOut_->begin(), handedOut_->end(), this), handedOut_->end());
        }
    }

    bool Connected() const { return static_cast<bool>(standard_); } // until the server disconnects it
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    static const FacePartLayout* ChildAt(const VARIANT& child) {
        const std::vector<const FacePartLayout*>& children = ReadParts();
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<long>(children.size())) {
            return nullptr;
        }
        return children[static_cast<size_t>(child.lVal - 1)];
    }

    // Answers for the window itself or for one of its children; anything else is not a child of ours.
    template <typename OfForm, typename OfChild> HRESULT Answer(const VARIANT& child, OfForm ofForm, OfChild ofChild) {
        if (!Connected()) {
            return RPC_E_DISCONNECTED;
        }
        if (IsSelf(child)) {
            return ofForm();
        }
        const FacePartLayout* part = ChildAt(child);
        return part != nullptr ? ofChild(*part) : E_INVALIDARG;
    }

    const std::shared_ptr<const Published<FaceView>> view_;
    ComRef<IAccessible> standard_;
    std::vector<AccessibleObject*>* handedOut_; // the server's list, until it disconnects the object
    LONG references_ = 1;
};

AccessibleObjectServer::AccessibleObjectServer() = default;

AccessibleObjectServer::~AccessibleObjectServer() {
    End();
}

bool AccessibleObjectServer::Answer(const std::shared_ptr<const Published<FaceView>>& view, HWND window, WPARAM flags,
                                    LRESULT& result) {
    const auto resultFromObject = SystemFunction<ResultFromObject>(L"oleacc.dll", "LresultFromObject");
    const auto createStandardObject = SystemFunction<CreateStandardObject>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (resultFromObject == nullptr || createStandardObject == nullptr) {
        return false;
    }
    if (handedOut_.size() >= kMostHeld) {
        return false; // asked again and again by one that never collects: no more of the session's atoms for it
    }
    if (!standard_ && FAILED(createStandardObject(window, OBJID_CLIENT, kIAccessible,
                                                  reinterpret_cast<void**>(standard_.Receive())))) {
        return false;
    }
    // A new object for each answer, held by whoever takes it; this reference goes when this function returns.
    const ComRef<AccessibleObject> answer(new AccessibleObject(view, standard_.Another(), handedOut_));
    result = resultFromObject(kIAccessible, flags, static_cast<IAccessible*>(answer.Get()));
    return true;
}

void AccessibleObjectServer::End() {
    for (AccessibleObject* object : std::exchange(handedOut_, {})) {
        object->Disconnect();
    }
    standard_.Reset();
}
