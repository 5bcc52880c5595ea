#pragma once

// What both windows share: a fixed frame sized in twips, controls made from
// layout tables into typed members, the default button, and a banner whose
// timer stops when the window closes.

#include "scrolling_banner.h"
#include "window_platform.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

class QPushButton;

namespace ptquery {

// A caption as a layout gives it: a text, or a text followed by a setting.
struct Caption {
    constexpr Caption() = default;
    constexpr Caption(const char *text) : text(text) {}
    constexpr Caption(const char *text, const char *then) : text(text), then(then) {}

    QString toString() const;
    bool isNull() const { return text == nullptr; }

    const char *text = nullptr; // UTF-8
    const char *then = nullptr;
};

// A control's place in twips within its container, its caption and its look.
struct ControlLook {
    int left, top, width, height;
    Caption text = {};
    std::optional<std::uint32_t> textColor = {};
    std::optional<std::uint32_t> backColor = {};
    std::optional<FontSpec> font = {};
};

// Makes the control that a member of a window's `Ui` struct holds, of that
// member's type, and stores it there.
template <typename Ui> struct ControlSlot {
    QWidget *(*create)(Ui &ui, QWidget *parent);
    const char *name;
};

template <typename Ui, auto member> QWidget *createControl(Ui &ui, QWidget *parent)
{
    using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(ui.*member)>>;
    auto *widget = new Widget(parent);
    ui.*member = widget;
    return widget;
}

// The slot of `Ui::member`, whose object name is the member's own name, so a
// table row cannot name a control that does not exist.
#define PTQUERY_CONTROL(Ui, member)                                                                \
    ::ptquery::ControlSlot<Ui>                                                                     \
    {                                                                                              \
        &::ptquery::createControl<Ui, &Ui::member>, #member                                        \
    }

template <typename Ui> struct ControlRow {
    ControlSlot<Ui> control;
    ControlLook look;
};

// How a window's labels stand in their boxes.
struct LabelStyle {
    bool opaque;      // filled with the window's colour
    bool wrap;        // wrapped at the width of the box
    bool shrinkToFit; // a one-line caption wider than its box is set a little smaller
};

struct WindowFrame {
    const char *name;
    const char *title;             // UTF-8
    int clientWidth, clientHeight; // twips
    LabelStyle labels;
};

class FormWindow : public QWidget {
    Q_OBJECT

protected:
    FormWindow(const WindowFrame &frame, QWidget *parent);

    // Makes the controls of `rows` inside `container` (the window when null)
    // and gives each its place, caption, colours and font.
    template <typename Ui>
    void createControls(Ui &ui, std::span<const ControlRow<Ui>> rows, QWidget *container = nullptr)
    {
        for (const ControlRow<Ui> &row : rows) {
            QWidget *widget = row.control.create(ui, container ? container : this);
            widget->setObjectName(QString::fromLatin1(row.control.name));
            applyLook(widget, row.look);
        }
    }

    // Enter that no focused push button takes clicks `button`.
    void setDefaultButton(QPushButton *button);
    // Makes the window's banner and fills in the Picture2, Label10 and Timer1
    // of `ui`. Its timer stops when the window closes.
    template <typename Ui> void createBanner(Ui &ui, const BannerLayout &layout)
    {
        banner_ = new ScrollingBanner(layout, this);
        ui.Picture2 = banner_;
        ui.Label10 = banner_->label();
        ui.Timer1 = banner_->timer();
    }

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyLook(QWidget *widget, const ControlLook &look) const;

    LabelStyle labels_;
    QPushButton *defaultButton_ = nullptr;
    ScrollingBanner *banner_ = nullptr;
};

} // namespace ptquery
