// Laying out a dialog template.
#include "shell/EDialogTemplate.h"

#include "shell/DialogHost.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Without a platform nothing can be measured.
class NoMeasure : public DialogMeasure {
  public:
    // Only the fixed parts of ItemWidth are left with these zeros: a push button is still 96 wide
    // and a static text 5.
    double TextWidth(const char*) const override { return 0; }
    double CheckBoxWidth() const override { return 0; }
    double RadioButtonWidth() const override { return 0; }
    double LittleArrowsWidth() const override { return 0; }
};

// A template keeps the address of what this returns, so the fallback is a static object that
// outlives the call.
const DialogMeasure& InstalledMeasure() {
    static const NoMeasure none;
    DialogHost* host = TheDialogHost();
    return host ? host->Measure() : none;
}

// Copies text without its "&" characters, bounded and cut where a character begins.
void CopyWithoutAmpersands(char* to, size_t size, const char* from) {
    // The bound counts the bytes kept, so a dropped "&" takes no room, and one byte stays free for
    // the terminator. A null from gives an empty text.
    size_t n = 0;
    for (; from && *from && n + 1 < size; ++from)
        if (*from != '&') to[n++] = *from;
    n = Utf8CompleteLength(to, n);
    to[n] = 0;
}

} // namespace

EDialogTemplate::EDialogTemplate(const DialogMeasure* textMeasure)
    : measure(textMeasure ? textMeasure : &InstalledMeasure()) {}

double EDialogTemplate::ItemHeight(long kind) {
    switch (kind) {
    case DlgPushButton:
        return DlgButtonHeight;
    case DlgCheckBox:
    case DlgRadioButton:
        return 18;
    case DlgStaticText:
        return 17;
    case DlgEditText:
    case DlgStepper:
        return 22;
    case DlgComboBox:
    case DlgPopupMenu:
        return 24;
    case DlgPlaceholder:
    case DlgPaddedPlaceholder:
    case DlgWidePlaceholder:
        return 16;
    default:
        return 32;
    }
}

// For a push button the text gets 20 extra but never less than 96 in all: a text 50 wide gives 96,
// one 100 wide gives 120. A null or empty text counts as 0 and is not measured.
double EDialogTemplate::ItemWidth(const char* text, long kind) const {
    double width = text && *text ? measure->TextWidth(text) : 0;
    switch (kind) {
    case DlgPushButton:
        return std::max(width + 20, 96.0);
    case DlgCheckBox:
        return width + measure->CheckBoxWidth();
    case DlgRadioButton:
        return width + measure->RadioButtonWidth();
    case DlgStepper:
        return width + measure->LittleArrowsWidth();
    default:
        return width + 5;
    }
}

double EDialogTemplate::ItemVertPadding(long kind) {
    return kind == DlgPaddedPlaceholder ? 16 : 0;
}

double EDialogTemplate::ItemHorzPadding(long kind) {
    return kind == DlgPlaceholder || kind == DlgPaddedPlaceholder || kind == DlgWidePlaceholder ? 16 : 0;
}

// The 5 that static text adds is part of this unit, so it is multiplied along with the digit: if
// "0" measures 7, a field of 10 chars is 120 wide, not 75.
double EDialogTemplate::ZeroWidth() const {
    return ItemWidth("0", DlgStaticText);
}

void EDialogTemplate::PositionItem(EDLGTEMPITEM& item) {
    double top = last.top;
    double left = last.left;
    // A bottom of 0 means no item has entered the flow yet, so the first one goes to the initial
    // 15, 15 whatever its flags. Button row items get only a provisional place here.
    if (!(item.flags & DlgButtonRow) && last.bottom != 0) {
        left = last.right;
        if (!(item.flags & DlgAdjoining)) {
            if (!(item.flags & DlgBeside)) {
                top = last.bottom + (item.flags & DlgWideGap ? StdBetweenGap : StdWithinGap);
                // PositionCascadeV centres the row from this top, so it changes only when a new
                // row starts.
                rowTop = top;
                left = StdIndent;
            } else {
                left = last.right + StdWithinGap;
            }
        }
    }
    item.positionTop = top;
    item.positionLeft = left;
}

void EDialogTemplate::AddItem(long kind, long flags, long chars, const char* text, const EDLGTEMPINFO* info) {
    EDLGTEMPITEM item;
    item.kind = kind;
    item.flags = flags;
    item.heightValue = ItemHeight(kind);
    item.height = static_cast<long>(item.heightValue);
    CopyWithoutAmpersands(item.text, sizeof item.text, text);
    // Sized as it is shown, without its "&" characters.
    item.width = static_cast<long>(chars > 0 ? chars * ZeroWidth() : ItemWidth(item.text, kind));
    Append(item, info);
}

// Sized by counts instead of a text: three lines of edit text are 66 high. The placeholder kinds
// get 16 more in width.
void EDialogTemplate::AddItem(long kind, long flags, long chars, long lines, const EDLGTEMPINFO* info) {
    EDLGTEMPITEM item;
    item.kind = kind;
    item.flags = flags;
    item.heightValue = lines * ItemHeight(kind);
    item.height = static_cast<long>(item.heightValue);
    item.width = static_cast<long>(chars * ZeroWidth() + ItemHorzPadding(kind));
    Append(item, info);
}

// The item is stored before PositionCascadeV runs, because that works on the stored items by
// number. Button row items leave last alone, so the next item flows as if they were not there.
void EDialogTemplate::Append(EDLGTEMPITEM& item, const EDLGTEMPINFO* info) {
    PositionItem(item);
    item.rect = ERECT{item.positionTop, item.positionLeft, item.positionTop + item.heightValue,
                      item.positionLeft + item.width};
    item.positionBottom = item.rect.bottom;
    item.positionRight = item.rect.right;
    if (!(item.flags & DlgButtonRow)) last = item.rect;
    item.extra = PostExtra(info);
    items.push_back(item);
    if (item.flags & DlgBeside) PositionCascadeV(Count());
}

// Walks back over the DlgBeside flags to the item that began the row, then centres each item on
// the tallest. A 17 high text beside a 22 high field moves down 2.5.
void EDialogTemplate::PositionCascadeV(long lastItem) {
    if (lastItem < 1 || lastItem > Count()) return;
    long first = lastItem;
    while (first > 1 && (items[first - 1].flags & DlgBeside))
        --first;
    double tallest = 0;
    for (long i = first; i <= lastItem; ++i)
        tallest = std::max(tallest, items[i - 1].heightValue);
    for (long i = first; i <= lastItem; ++i) {
        EDLGTEMPITEM& item = items[i - 1];
        item.rect.top = rowTop + (tallest - item.heightValue) / 2;
        item.rect.bottom = item.rect.top + item.heightValue;
        item.positionTop = item.rect.top;
        item.positionBottom = item.rect.bottom;
    }
    // The next row starts below the tallest item of this one, even if the item added last is
    // lower.
    last.bottom = rowTop + tallest;
}

// Item n stays put and the items beside it are moved along after it, each 5 right of the one
// before, up to the first without DlgBeside. As i counts from 1, items[i] is the item after item
// i.
void EDialogTemplate::PositionCascade(long n) {
    for (long i = n; i >= 1 && i < Count() && (items[i].flags & DlgBeside); ++i) {
        const EDLGTEMPITEM& before = items[i - 1];
        EDLGTEMPITEM& item = items[i];
        item.rect.left = before.rect.right + StdWithinGap;
        item.rect.right = item.rect.left + item.width;
        item.rect.top = before.rect.top;
        item.rect.bottom = item.rect.top + item.heightValue;
        item.positionLeft = item.rect.left;
        item.positionRight = item.rect.right;
        item.positionTop = item.rect.top;
        item.positionBottom = item.rect.bottom;
    }
}

// Two passes, since the widest must be known before any item is changed. Numbers that name no item
// are skipped. The flow position last is not updated, so a row should have all its items before it
// is aligned.
void EDialogTemplate::AlignItems(const long* list) {
    long widest = 0;
    for (const long* n = list; *n; ++n)
        if (EDLGTEMPITEM* item = PullItem(*n)) widest = std::max(widest, item->width);
    for (const long* n = list; *n; ++n) {
        EDLGTEMPITEM* item = PullItem(*n);
        if (!item) continue;
        item->width = widest;
        item->rect.right = item->rect.left + widest;
        item->positionRight = item->rect.right;
        PositionCascade(*n);
    }
}

// Runs after the other items are placed, since the button row goes 15 below the lowest of them.
// All buttons get the width of the widest, at least 60.
void EDialogTemplate::FinishPlacement() {
    long buttons = 0;
    double widest = StdOKCancelWidth;
    for (const EDLGTEMPITEM& item : items)
        if (item.flags & DlgButtonRow) {
            ++buttons;
            widest = std::max(widest, static_cast<double>(item.width));
        }
    // Two buttons of 96 need 2 * 96 + 15 + 30 = 237; a wider item raises this.
    double right = buttons * widest + (buttons - 1) * StdBetweenGap + 2 * StdIndent;
    double bottom = 0;
    for (const EDLGTEMPITEM& item : items)
        if (!(item.flags & DlgButtonRow)) {
            right = std::max(right, item.rect.right);
            bottom = std::max(bottom, item.rect.bottom);
        }
    bottom += StdBetweenGap;
    double x = right;
    // Placed from the right edge backwards, so the buttons read left to right in the order they
    // were added. With right at 237 the second takes 141 to 237 and the first 30 to 126.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!(item->flags & DlgButtonRow)) continue;
        item->rect = ERECT{bottom, x - widest, bottom + DlgButtonHeight, x};
        item->positionTop = item->rect.top;
        item->positionLeft = item->rect.left;
        item->positionBottom = item->rect.bottom;
        item->positionRight = item->rect.right;
        x -= widest + StdBetweenGap;
    }
    // From here last is the content rectangle that BuildTemplate turns into the frame, so this
    // must run before it.
    last = ERECT{0, 0, bottom + DlgButtonHeight + StdBetweenGap, right + StdIndent};
}

// Answers an offset, not a pointer, because extra may move its storage as it grows. A missing
// block or a count below 1 gives -1.
long EDialogTemplate::PostExtra(const EDLGTEMPINFO* info) {
    if (!info || info[0] < 1) return -1;
    long position = static_cast<long>(extra.size());
    extra.insert(extra.end(), info, info + info[0]);
    return position;
}

// The pointer goes into items, so adding an item can invalidate it.
EDLGTEMPITEM* EDialogTemplate::PullItem(long n) {
    return n >= 1 && n <= Count() ? &items[n - 1] : nullptr;
}

const EDLGTEMPINFO* EDialogTemplate::PullExtra(long n) const {
    if (n < 1 || n > Count() || items[n - 1].extra < 0) return nullptr;
    return &extra[items[n - 1].extra];
}

// Only the text changes; the item keeps the width measured when it was added.
void EDialogTemplate::RetitleItem(long n, const char* text) {
    if (EDLGTEMPITEM* item = PullItem(n)) CopyWithoutAmpersands(item->text, sizeof item->text, text);
}

// Items are copied, so the template object keeps its own. A null title becomes an empty one, and
// frame may be null.
std::unique_ptr<DIALOGTEMPLATE> EDialogTemplate::BuildTemplate(ERECT* frame, const char* title) const {
    auto layout = std::make_unique<DIALOGTEMPLATE>();
    layout->items = items;
    CopyBounded(layout->title, sizeof layout->title, title ? title : "");
    if (frame) *frame = ERECT{0, 0, last.bottom - last.top, last.right - last.left};
    return layout;
}
