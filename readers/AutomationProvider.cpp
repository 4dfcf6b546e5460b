#include "readers/AutomationProvider.h"

#include "platform/win32/SystemLibrary.h"
#include "readers/RangeValueProvider.h"

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <vector>

namespace {

// UI Automation's numbers, from its documentation (MinGW-w64's headers lack some, and its API header does not compile
// as C++).
// How many references to the root clients and uncollected answers may hold before an ask is left to Windows: an answer
// that no client collects keeps its share of memory for as long as the clock runs (about 5 KB under Wine).
constexpr LONG kMostHeld = 256;
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201); // UIA_E_ELEMENTNOTAVAILABLE
constexpr int kAppendRuntimeId = 3;
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kLocalizedControlTypeProperty = 30004;
constexpr PROPERTYID kNameProperty = 30005;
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

// The face (the root, a fragment root) or one of its children (a text or the dial), as UI Automation reads it. The root
// makes its children when first asked and disconnects them with itself; a child reaches the face through its root
// only while they are connected.
class AutomationElement final : public IRawElementProviderSimple,
                                public IRawElementProviderFragment,
                                public IRawElementProviderFragmentRoot,
                                public IRangeValueProvider {
public:
    // The root.
    AutomationElement(const AccessibleFace& face, HWND window) : face_(&face), window_(window) {}
    // A child: the part at a place of the reading order, from 0.
    AutomationElement(AutomationElement& root, const FacePartLayout& part, int index)
        : face_(root.face_), window_(root.window_), root_(&root), part_(&part), index_(index) {}

    // How many references others hold: clients, and answers handed out that no client has collected yet.
    LONG HeldElsewhere() const { return references_ - 1; }

    void Disconnect() {
        for (ComRef<AutomationElement>& child : children_) {
            child->Disconnect();
        }
        const auto disconnect = SystemFunction<DisconnectProvider>(kCore, "UiaDisconnectProvider");
        if (face_ != nullptr && disconnect != nullptr) {
            disconnect(static_cast<IRawElementProviderSimple*>(this));
        }
        face_ = nullptr;
        children_.clear();
    }

    // The child for a part of the face; null for one that is not read.
    AutomationElement* ChildFor(const FacePartLayout& part) {
        const std::vector<AutomationElement*> children = Children();
        for (AutomationElement* child : children) {
            if (child->part_ == &part) {
                return child;
            }
        }
        return nullptr;
    }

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
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (options == nullptr) {
            return E_POINTER;
        }
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override {
        if (provider == nullptr) {
            return E_POINTER;
        }
        *provider = nullptr;
        if (face_ == nullptr) {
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
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        if (IsRoot()) {
            switch (property) {
            case kNameProperty:
                return Text(face_->FaceValue(), value); // the time and the date, as the face shows them
            case kHelpTextProperty:
                return Text(face_->FaceName(), value);
            case kControlTypeProperty:
                return Number(kCustomControl, value);
            case kLocalizedControlTypeProperty:
                return Text(kClockType, value);
            case kAutomationIdProperty:
                return Text(L"Clock", value);
            default:
                return S_OK;
            }
        }
        switch (property) {
        case kNameProperty:
            return Text(SpokenName(*part_, face_->ShownFace()), value);
        case kHelpTextProperty: {
            const std::wstring hint = HintOf(*part_, face_->ShownFace());
            return hint.empty() ? S_OK : Text(hint, value);
        }
        case kControlTypeProperty:
            return Number(IsDial() ? kProgressBarControl : kTextControl, value);
        case kIsOffscreenProperty:
            return Flag(!Shown(), value);
        default:
            return S_OK;
        }
    }

    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (host == nullptr) {
            return E_POINTER;
        }
        *host = nullptr;
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        // The window is the root's host, which gives it its place among the desktop's windows.
        const auto hostProvider = SystemFunction<HostProvider>(kCore, "UiaHostProviderFromHwnd");
        return !IsRoot() ? S_OK : hostProvider != nullptr ? hostProvider(window_, host) : E_FAIL;
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** found) override {
        if (found == nullptr) {
            return E_POINTER;
        }
        *found = nullptr;
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        AutomationElement* to = nullptr;
        if (IsRoot()) {
            const std::vector<AutomationElement*> children = Children();
            if (!children.empty() && direction == NavigateDirection_FirstChild) {
                to = children.front();
            } else if (!children.empty() && direction == NavigateDirection_LastChild) {
                to = children.back();
            }
        } else {
            const std::vector<AutomationElement*> siblings = root_->Children();
            if (direction == NavigateDirection_Parent) {
                to = root_;
            } else if (direction == NavigateDirection_NextSibling && index_ + 1 < static_cast<int>(siblings.size())) {
                to = siblings[static_cast<size_t>(index_ + 1)];
            } else if (direction == NavigateDirection_PreviousSibling && index_ > 0) {
                to = siblings[static_cast<size_t>(index_ - 1)];
            }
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
        if (face_ == nullptr) {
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
        int values[2] = {kAppendRuntimeId, index_ + 1};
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
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        if (IsRoot()) {
            RECT window{};
            GetWindowRect(window_, &window);
            *bounds = ToUiaRect(window);
        } else if (Shown()) {
            *bounds = ToUiaRect(face_->OnScreen(*part_));
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override {
        if (roots == nullptr) {
            return E_POINTER;
        }
        *roots = nullptr;
        return face_ != nullptr ? S_OK : kElementNotAvailable;
    }

    // Nothing of the face takes the keyboard's focus but the window itself.
    HRESULT STDMETHODCALLTYPE SetFocus() override { return face_ != nullptr ? S_OK : kElementNotAvailable; }

    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override {
        if (root == nullptr) {
            return E_POINTER;
        }
        *root = nullptr;
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        AutomationElement* top = IsRoot() ? this : root_;
        *root = static_cast<IRawElementProviderFragmentRoot*>(top);
        top->AddRef();
        return S_OK;
    }

    // IRawElementProviderFragmentRoot
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                       IRawElementProviderFragment** found) override {
        if (found == nullptr) {
            return E_POINTER;
        }
        *found = nullptr;
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        const POINT at{static_cast<LONG>(x), static_cast<LONG>(y)};
        const FacePartLayout* part = face_->PartAtScreen(at);
        AutomationElement* hit = part != nullptr ? ChildFor(*part) : nullptr;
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
        return face_ != nullptr ? S_OK : kElementNotAvailable;
    }

    // IRangeValueProvider: the dial's position, which only its ticks change.
    HRESULT STDMETHODCALLTYPE SetValue(double) override {
        return face_ != nullptr ? E_ACCESSDENIED : kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_Value(double* value) override {
        return DialNumber(value, [this] { return face_->ShownFace().dial; });
    }
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
        if (readOnly == nullptr) {
            return E_POINTER;
        }
        *readOnly = TRUE;
        return face_ != nullptr ? S_OK : kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_Maximum(double* value) override {
        return DialNumber(value, [] { return Face::kDialLast; });
    }
    HRESULT STDMETHODCALLTYPE get_Minimum(double* value) override {
        return DialNumber(value, [] { return 0; });
    }
    HRESULT STDMETHODCALLTYPE get_LargeChange(double* value) override {
        return DialNumber(value, [] { return 0; });
    }
    HRESULT STDMETHODCALLTYPE get_SmallChange(double* value) override {
        return DialNumber(value, [] { return 1; });
    }

private:
    ~AutomationElement() = default;

    bool IsRoot() const { return part_ == nullptr; }
    bool IsDial() const { return part_ != nullptr && part_->shows == Shows::Dial; }
    bool Shown() const { return IsShown(*part_, face_->ShownFace()); }

    // The root's children, made when first asked for: the face's texts and dial in reading order.
    std::vector<AutomationElement*> Children() {
        if (children_.empty() && face_ != nullptr) {
            const std::vector<const FacePartLayout*>& read = ReadParts();
            for (size_t i = 0; i < read.size(); ++i) {
                children_.emplace_back(new AutomationElement(*this, *read[i], static_cast<int>(i)));
            }
        }
        std::vector<AutomationElement*> children;
        for (const ComRef<AutomationElement>& child : children_) {
            children.push_back(child.Get());
        }
        return children;
    }

    template <typename Read> HRESULT DialNumber(double* value, Read read) {
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = 0;
        if (face_ == nullptr) {
            return kElementNotAvailable;
        }
        *value = read();
        return S_OK;
    }

    const AccessibleFace* face_;
    HWND window_;
    AutomationElement* root_ = nullptr; // a child's; it lives as long as they are connected
    const FacePartLayout* part_ = nullptr;
    int index_ = 0;
    std::vector<ComRef<AutomationElement>> children_;
    LONG references_ = 1;
};

AutomationServer::AutomationServer() = default;

AutomationServer::~AutomationServer() {
    End();
}

bool AutomationServer::Answer(const AccessibleFace& face, HWND window, WPARAM flags, LPARAM object, LRESULT& result) {
    if (static_cast<LONG>(object) != kUiaRootObjectId) {
        return false;
    }
    const auto returnProvider = SystemFunction<ReturnProvider>(kCore, "UiaReturnRawElementProvider");
    if (returnProvider == nullptr) {
        return false;
    }
    if (!root_) {
        root_.Reset(new AutomationElement(face, window));
    } else if (root_->HeldElsewhere() >= kMostHeld) {
        return false; // asked again and again by one that never collects: no more memory for it
    }
    result = returnProvider(window, flags, object, static_cast<IRawElementProviderSimple*>(root_.Get()));
    return true;
}

void AutomationServer::Announce(const AccessibleFace& face, const FacePartLayout& part, Change change) {
    if (!root_) {
        return; // no client has asked yet
    }
    const auto listening = SystemFunction<ClientsAreListening>(kCore, "UiaClientsAreListening");
    const auto raise = SystemFunction<RaisePropertyChanged>(kCore, "UiaRaiseAutomationPropertyChangedEvent");
    AutomationElement* child = root_->ChildFor(part);
    if (listening == nullptr || raise == nullptr || child == nullptr || !listening()) {
        return;
    }
    VARIANT before{};
    VARIANT now{};
    PROPERTYID property = kNameProperty;
    if (change == Change::Shown) {
        const bool shown = IsShown(part, face.ShownFace());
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
    if (root_) {
        root_->Disconnect();
        root_.Reset();
    }
}
