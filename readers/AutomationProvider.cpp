#include "readers/AutomationProvider.h"

#include "platform/win32/SystemLibrary.h"
#include "readers/RangeValueProvider.h"

#include <ole2.h>
#include <uiautomationcore.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// UI Automation's numbers, from its documentation (MinGW-w64's headers lack some, and its API header does not compile
// as C++).
// How many references to the face's elements clients and uncollected answers may hold before an ask is left to Windows:
// an answer that no client collects keeps its share of memory for as long as the clock runs (about 5 KB under Wine).
constexpr LONG kMostHeld = 256;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201); // UIA_E_ELEMENTNOTAVAILABLE
constexpr int kAppendRuntimeId = 3;
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kLocalizedControlTypeProperty = 30004;
constexpr PROPERTYID kNameProperty = 30005;
constexpr PROPERTYID kIsEnabledProperty = 30010;
constexpr PROPERTYID kAutomationIdProperty = 30011;
constexpr PROPERTYID kHelpTextProperty = 30013;
constexpr PROPERTYID kIsOffscreenProperty = 30022;
constexpr PATTERNID kRangeValuePattern = 10003;
constexpr long kProgressBarControl = 50012;
constexpr long kTextControl = 50020;
constexpr long kCustomControl = 50025;

// What a clock is called where a client says what kind of element it is on.
constexpr wchar_t kClockType[] = L"годинник";

// UI Automation's functions, and the automation types' allocators.
constexpr wchar_t kCore[] = L"uiautomationcore.dll";
constexpr wchar_t kAutomation[] = L"oleaut32.dll";

using ReturnProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaisePropertyChanged = HRESULT(WINAPI*)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT);
using ClientsAreListening = BOOL(WINAPI*)();
using DisconnectProvider = HRESULT(WINAPI*)(IRawElementProviderSimple*); // Windows 8 and later
using AllocString = BSTR(WINAPI*)(const OLECHAR*);
using CreateVector = SAFEARRAY*(WINAPI*)(VARTYPE, LONG, ULONG);
using PutElement = HRESULT(WINAPI*)(SAFEARRAY*, LONG*, void*);
using ClearVariant = HRESULT(WINAPI*)(VARIANTARG*);

HRESULT Text(const std::wstring& text, VARIANT* out) {
    out->vt = VT_BSTR;
    const auto allocString = SystemFunction<AllocString>(kAutomation, "SysAllocString");
    out->bstrVal = allocString != nullptr ? allocString(text.c_str()) : nullptr;
    return out->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(long number, VARIANT* out) {
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

HRESULT Flag(bool flag, VARIANT* out) {
    out->vt = VT_BOOL;
    out->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

UiaRect ToUiaRect(const RECT& rect) {
    return UiaRect{static_cast<double>(rect.left), static_cast<double>(rect.top),
                   static_cast<double>(rect.right - rect.left), static_cast<double>(rect.bottom - rect.top)};
}

} // namespace

class AutomationElement;

// The face as UI Automation reads it: its root, a fragment root, and the root's children (the parts read, ReadParts),
// all made at once and living as long as any of them is held: they share one count of references, so that none of
// them outlives another that it reaches. What they read is the face last published; they keep nothing that changes, so
// any thread may call any of them at any time.
class AutomationTree {
public:
    AutomationTree(std::shared_ptr<const Published<FaceView>> view);
    AutomationTree(const AutomationTree&) = delete;
    AutomationTree& operator=(const AutomationTree&) = delete;

    ULONG AddRef() { return static_cast<ULONG>(++references_); }
    ULONG Release();
    // How many references others hold: clients, and answers handed out that no client has collected yet.
    LONG HeldElsewhere() const { return references_ - 1; }

    FaceView View() const { return view_->Read(); }
    AutomationElement& Root() { return *elements_.front(); }
    // The child at a place of the reading order, from 0; null past the last.
    AutomationElement* Child(size_t index) {
        return index + 1 < elements_.size() ? elements_[index + 1].get() : nullptr;
    }
    size_t ChildCount() const { return elements_.size() - 1; }
    // The child that reads a part; null for a part that is not read.
    AutomationElement* ChildFor(const FacePartLayout& part);
    // Tells UI Automation that the elements are going, children first, while they still answer for themselves.
    void Disconnect();

private:
    ~AutomationTree() = default;

    std::atomic<LONG> references_{1};
    const std::shared_ptr<const Published<FaceView>> view_;
    std::vector<std::unique_ptr<AutomationElement>> elements_; // the root, then its children in reading order
};

// The face (the root) or one of its children (a text or the dial), as UI Automation reads it.
class AutomationElement final : public IRawElementProviderSimple,
                                public IRawElementProviderFragment,
                                public IRawElementProviderFragmentRoot,
                                public IRangeValueProvider {
public:
    // The root.
    explicit AutomationElement(AutomationTree& tree) : tree_(tree) {}
    // A child: the part at a place of the reading order, from 0.
    AutomationElement(AutomationTree& tree, const FacePartLayout& part, size_t index)
        : tree_(tree), part_(&part), index_(index) {}

    const FacePartLayout* Part() const { return part_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IRawElementProviderSimple))) {
            *object = static_cast<IRawElementProviderSimple*>(this);
        } else if (IsEqualIID(iid, __uuidof(IRawElementProviderFragment))) {
            *object = static_cast<IRawElementProviderFragment*>(this);
        } else if (IsEqualIID(iid, __uuidof(IRawElementProviderFragmentRoot)) && IsRoot()) {
            *object = static_cast<IRawElementProviderFragmentRoot*>(this);
        } else if (IsEqualIID(iid, __uuidof(IRangeValueProvider)) && IsDial()) {
            *object = static_cast<IRangeValueProvider*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return tree_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return tree_.Release(); }

    // IRawElementProviderSimple. The root on the window's thread, by COM's rules; the children on UI Automation's own
    // threads (AutomationProvider.h).
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (options == nullptr) {
            return E_POINTER;
        }
        *options =
            IsRoot()
                ? static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading)
                : ProviderOptions_ServerSideProvider;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override {
        if (provider == nullptr) {
            return E_POINTER;
        }
        *provider = nullptr;
        if (!Connected(tree_.View())) {
            return kElementNotAvailable;
        }
        if (pattern == kRangeValuePattern && IsDial()) {
            *provider = static_cast<IRangeValueProvider*>(this);
            AddRef();
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (value == nullptr) {
            return E_POINTER;
        }
        value->vt = VT_EMPTY;
        const FaceView view = tree_.View();
        if (!Connected(view)) {
            return kElementNotAvailable;
        }
        if (IsRoot()) {
            switch (property) {
            case kNameProperty:
                return Text(FaceValue(view.face), value); // the time and the date, as the face shows them
            case kHelpTextProperty:
                return Text(view.title, value);
            case kControlTypeProperty:
                return Number(kCustomControl, value);
            case kLocalizedControlTypeProperty:
                return Text(kClockType, value);
            case kAutomationIdProperty:
                return Text(L"Clock", value);
            default:
                return S_OK; // the window's own provider answers the rest (whether it is enabled, where it is)
            }
        }
        switch (property) {
        case kNameProperty:
            return Text(SpokenName(*part_, view.face), value);
        case kHelpTextProperty: {
            const std::wstring hint = HintOf(*part_, view.face);
            return hint.empty() ? S_OK : Text(hint, value);
        }
        case kControlTypeProperty:
            return Number(IsDial() ? kProgressBarControl : kTextControl, value);
        case kIsEnabledProperty:
            return Flag(true, value); // nothing of the face is ever unavailable; a hidden part is off the screen
        case kIsOffscreenProperty:
            return Flag(!IsShown(*part_, view.face), value);
        default:
            return S_OK;
        }
    }

    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (host == nullptr) {
            return E_POINTER;
        }
        *host = nullptr;
        const FaceView view = tree_.View();
        if (!Connected(view)) {
            return kElementNotAvailable;
        }
        // The window is the root's host, which gives it its place among the desktop's windows.
        const auto hostProvider = SystemFunction<HostProvider>(kCore, "UiaHostProviderFromHwnd");
        return !IsRoot() ? S_OK : hostProvider != nullptr ? hostProvider(view.window, host) : E_FAIL;
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** found) override {
        if (found == nullptr) {
            return E_POINTER;
        }
        *found = nullptr;
        if (!Connected(tree_.View())) {
            return kElementNotAvailable;
        }
        AutomationElement* to = nullptr;
        if (IsRoot()) {
            if (direction == NavigateDirection_FirstChild) {
                to = tree_.Child(0);
            } else if (direction == NavigateDirection_LastChild) {
                to = tree_.Child(tree_.ChildCount() - 1);
            }
        } else if (direction == NavigateDirection_Parent) {
            to = &tree_.Root();
        } else if (direction == NavigateDirection_NextSibling) {
            to = tree_.Child(index_ + 1);
        } else if (direction == NavigateDirection_PreviousSibling && index_ > 0) {
            to = tree_.Child(index_ - 1);
        }
        if (to != nullptr) {
            *found = static_cast<IRawElementProviderFragment*>(to);
            to->AddRef();
        }
        return S_OK;
    }

    // A child is its root's followed by its place; the root's is its window's, which the host gives.
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override {
        if (id == nullptr) {
            return E_POINTER;
        }
        *id = nullptr;
        if (!Connected(tree_.View())) {
            return kElementNotAvailable;
        }
        if (IsRoot()) {
            return S_OK;
        }
        const auto createVector = SystemFunction<CreateVector>(kAutomation, "SafeArrayCreateVector");
        const auto putElement = SystemFunction<PutElement>(kAutomation, "SafeArrayPutElement");
        SAFEARRAY* parts = createVector != nullptr && putElement != nullptr ? createVector(VT_I4, 0, 2) : nullptr;
        if (parts == nullptr) {
            return E_OUTOFMEMORY;
        }
        int values[2] = {kAppendRuntimeId, static_cast<int>(index_) + 1};
        for (LONG i = 0; i < 2; ++i) {
            putElement(parts, &i, &values[i]);
        }
        *id = parts;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* bounds) override {
        if (bounds == nullptr) {
            return E_POINTER;
        }
        *bounds = UiaRect{};
        const FaceView view = tree_.View();
        if (!Connected(view)) {
            return kElementNotAvailable;
        }
        if (IsRoot()) {
            RECT window{};
            GetWindowRect(view.window, &window);
            *bounds = ToUiaRect(window);
        } else if (IsShown(*part_, view.face)) {
            *bounds = ToUiaRect(OnScreen(view, *part_));
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override {
        if (roots == nullptr) {
            return E_POINTER;
        }
        *roots = nullptr;
        return Connected(tree_.View()) ? S_OK : kElementNotAvailable;
    }

    // Nothing of the face takes the keyboard's focus but the window itself.
    HRESULT STDMETHODCALLTYPE SetFocus() override { return Connected(tree_.View()) ? S_OK : kElementNotAvailable; }

    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override {
        if (root == nullptr) {
            return E_POINTER;
        }
        *root = nullptr;
        if (!Connected(tree_.View())) {
            return kElementNotAvailable;
        }
        *root = static_cast<IRawElementProviderFragmentRoot*>(&tree_.Root());
        tree_.Root().AddRef();
        return S_OK;
    }

    // IRawElementProviderFragmentRoot
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                       IRawElementProviderFragment** found) override {
        if (found == nullptr) {
            return E_POINTER;
        }
        *found = nullptr;
        const FaceView view = tree_.View();
        if (!Connected(view)) {
            return kElementNotAvailable;
        }
        const FacePartLayout* part = ReadPartAtScreen(view, POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
        AutomationElement* hit = part != nullptr ? tree_.ChildFor(*part) : nullptr;
        if (hit == nullptr) {
            hit = this;
        }
        *found = static_cast<IRawElementProviderFragment*>(hit);
        hit->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** focused) override {
        if (focused == nullptr) {
            return E_POINTER;
        }
        *focused = nullptr;
        return Connected(tree_.View()) ? S_OK : kElementNotAvailable;
    }

    // IRangeValueProvider: the dial's position, which only its ticks change.
    HRESULT STDMETHODCALLTYPE SetValue(double) override {
        return Connected(tree_.View()) ? E_ACCESSDENIED : kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_Value(double* value) override {
        return DialNumber(value, [](const Face& face) { return face.dial; });
    }
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
        if (readOnly == nullptr) {
            return E_POINTER;
        }
        *readOnly = TRUE;
        return Connected(tree_.View()) ? S_OK : kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_Maximum(double* value) override {
        return DialNumber(value, [](const Face&) { return Face::kDialLast; });
    }
    HRESULT STDMETHODCALLTYPE get_Minimum(double* value) override {
        return DialNumber(value, [](const Face&) { return 0; });
    }
    HRESULT STDMETHODCALLTYPE get_LargeChange(double* value) override {
        return DialNumber(value, [](const Face&) { return 0; });
    }
    HRESULT STDMETHODCALLTYPE get_SmallChange(double* value) override {
        return DialNumber(value, [](const Face&) { return 1; });
    }

private:
    static bool Connected(const FaceView& view) { return view.window != nullptr; }
    bool IsRoot() const { return part_ == nullptr; }
    bool IsDial() const { return part_ != nullptr && part_->shows == Shows::Dial; }

    template <typename Read> HRESULT DialNumber(double* value, Read read) {
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = 0;
        const FaceView view = tree_.View();
        if (!Connected(view)) {
            return kElementNotAvailable;
        }
        *value = read(view.face);
        return S_OK;
    }

    AutomationTree& tree_;
    const FacePartLayout* const part_ = nullptr; // the root's is none
    const size_t index_ = 0;
};

AutomationTree::AutomationTree(std::shared_ptr<const Published<FaceView>> view) : view_(std::move(view)) {
    elements_.push_back(std::make_unique<AutomationElement>(*this));
    const std::vector<const FacePartLayout*>& read = ReadParts();
    for (size_t i = 0; i < read.size(); ++i) {
        elements_.push_back(std::make_unique<AutomationElement>(*this, *read[i], i));
    }
}

ULONG AutomationTree::Release() {
    const LONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

AutomationElement* AutomationTree::ChildFor(const FacePartLayout& part) {
    const FacePartLayout* read = ReadPartOf(part);
    for (size_t i = 1; i < elements_.size(); ++i) {
        if (elements_[i]->Part() == read) {
            return elements_[i].get();
        }
    }
    return nullptr;
}

void AutomationTree::Disconnect() {
    const auto disconnect = SystemFunction<DisconnectProvider>(kCore, "UiaDisconnectProvider");
    if (disconnect == nullptr) {
        return;
    }
    for (auto element = elements_.rbegin(); element != elements_.rend(); ++element) {
        disconnect(static_cast<IRawElementProviderSimple*>(element->get()));
    }
}

AutomationServer::AutomationServer() = default;

AutomationServer::~AutomationServer() {
    End();
}

bool AutomationServer::Answer(const std::shared_ptr<const Published<FaceView>>& view, HWND window, WPARAM flags,
                              LPARAM object, LRESULT& result) {
    if (static_cast<LONG>(object) != kUiaRootObjectId) {
        return false;
    }
    const auto returnProvider = SystemFunction<ReturnProvider>(kCore, "UiaReturnRawElementProvider");
    if (returnProvider == nullptr) {
        return false;
    }
    if (!tree_) {
        tree_.Reset(new AutomationTree(view));
    } else if (tree_->HeldElsewhere() >= kMostHeld) {
        return false; // asked again and again by one that never collects: no more memory for it
    }
    result = returnProvider(window, flags, object, static_cast<IRawElementProviderSimple*>(&tree_->Root()));
    return true;
}

void AutomationServer::Announce(const FacePartLayout& part, Change change) {
    if (!tree_) {
        return; // no client has asked yet
    }
    const auto listening = SystemFunction<ClientsAreListening>(kCore, "UiaClientsAreListening");
    const auto raise = SystemFunction<RaisePropertyChanged>(kCore, "UiaRaiseAutomationPropertyChangedEvent");
    AutomationElement* child = tree_->ChildFor(part);
    if (listening == nullptr || raise == nullptr || child == nullptr || !listening()) {
        return;
    }
    VARIANT before{};
    VARIANT now{};
    PROPERTYID property = kNameProperty;
    if (change == Change::Shown) {
        const bool shown = IsShown(part, tree_->View().face);
        property = kIsOffscreenProperty;
        Flag(shown, &before);
        Flag(!shown, &now);
    } else {
        child->GetPropertyValue(kNameProperty, &now);
    }
    raise(static_cast<IRawElementProviderSimple*>(child), property, before, now);
    if (const auto clear = SystemFunction<ClearVariant>(kAutomation, "VariantClear")) {
        clear(&now);
    }
}

void AutomationServer::End() {
    if (tree_) {
        tree_->Disconnect();
        tree_.Reset();
    }
}
