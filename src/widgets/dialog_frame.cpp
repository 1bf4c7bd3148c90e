// SPDX-License-Identifier: MIT
#include "widgets/dialog_frame.h"

#include "project/identity.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

void makeGrey(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    widget->setPalette(palette);
}

// The panel and the description label take the window's width at construction; a window resized
// later leaves both at the old width.
TitlePanel::TitlePanel(QWidget *window, bool filled) : QFrame(window)
{
    setObjectName(u"P_Title"_s);
    setGeometry(0, 0, window->width(), Height);
    setFixedHeight(Height);
    if (filled) {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }

    L_SW_Code = new QLabel(Identity::SW_Code, this);
    L_SW_Code->setObjectName(u"L_SW_Code"_s);
    QFont codeFont(u"Verdana"_s);
    codeFont.setPixelSize(CodePixelSize);
    codeFont.setBold(false);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->move(16, 8);
    // The code label is placed with move() alone, so adjustSize gives it the size its text needs
    // at the 32-pixel font.
    L_SW_Code->adjustSize();
    makeGrey(L_SW_Code);

    // Bold over the window's own font (Verdana 8 pt), whatever the window sets later.
    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName(u"L_SW_Desc"_s);
    QFont descFont;
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    // The label keeps a 16-pixel margin on each side, so a 500-wide window gives a 468-pixel
    // label; qMax holds the width at 0 for a window narrower than 32 pixels.
    L_SW_Desc->setGeometry(16, 42, qMax(0, window->width() - 32), 18);
    makeGrey(L_SW_Desc);
}

void setUpFixedDialog(QDialog *dialog, int width, int height)
{
    dialog->setFont(QFont(u"Verdana"_s, 8));
    dialog->setFixedSize(width, height);
    dialog->setModal(true);
    // Only the title, system menu and close hints are listed, so the window shows no minimise or
    // maximise box.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

TitlePanel *addDialogHeader(QDialog *dialog)
{
    return new TitlePanel(dialog, true);
}

DialogButtons addDialogButtons(FramedDialog *dialog)
{
    DialogButtons buttons{};
    buttons.P_Button = new QFrame(dialog);
    buttons.P_Button->setObjectName(u"P_Button"_s);
    buttons.P_Button->setFrameShape(QFrame::StyledPanel);
    // The panel is placed from the dialog's current size, so setUpFixedDialog must run first; a
    // 400x300 dialog gets its panel at y 260.
    buttons.P_Button->setGeometry(0, dialog->height() - 40, dialog->width(), 40);

    buttons.Btn_OK = new QPushButton(buttons.P_Button);
    buttons.Btn_OK->setObjectName(u"Btn_OK"_s);
    // OK and Cancel are 90 pixels wide with 6 pixels between them, and Cancel ends 10 pixels from
    // the right edge; in a 400-wide dialog OK spans 204 to 294 and Cancel spans 300 to 390.
    buttons.Btn_OK->setGeometry(dialog->width() - 196, 6, 90, 28);
    buttons.Btn_Cancel = new QPushButton(buttons.P_Button);
    buttons.Btn_Cancel->setObjectName(u"Btn_Cancel"_s);
    buttons.Btn_Cancel->setGeometry(dialog->width() - 100, 6, 90, 28);
    // A focused button takes Enter itself; from any other control Enter reaches OK.
    buttons.Btn_OK->setAutoDefault(true);
    buttons.Btn_Cancel->setAutoDefault(true);
    buttons.Btn_OK->setDefault(true);
    // Cancel both rejects the dialog and becomes the button that keyPressEvent presses for Escape.
    QObject::connect(buttons.Btn_Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->setCancelButton(buttons.Btn_Cancel);
    return buttons;
}

void centreOnScreen(QWidget *window)
{
    // A dialog takes the screen of its parent's top-level window, and a window without a parent
    // takes its own screen.
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = owner->screen();
    // When no screen is known, the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect client = window->geometry();
    // A 600x400 window on a 1920x1040 available area at the origin is centred with its top left at
    // (660, 320).
    client.moveCenter(area.center());
    // A window taller or wider than the screen keeps its top left corner (and title bar) on it.
    client.moveTopLeft(QPoint(qMax(client.left(), area.left()), qMax(client.top(), area.top())));
    // A 1200-pixel-high window on that area would start at -80; it is moved down to 0, and its
    // bottom then runs past the screen.
    window->setGeometry(client);
}

bool isEnterKey(const QKeyEvent *event)
{
    // Masking out KeypadModifier lets the keypad Enter count, while Shift, Ctrl or Alt with Enter
    // do not.
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

bool pressFocusedButton(QWidget *window, const QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    auto *button = qobject_cast<QAbstractButton *>(window->focusWidget());
    // Check and radio boxes are left to their own key handling; a disabled button or a focused
    // control that is not a button gives false, so the caller passes the key on.
    if (!button || !button->isEnabled()
        || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        return false;
    button->click();
    return true;
}

QWidget *FramedDialog::initialFocus() const
{
    // Walks the focus chain once round and stops back at the dialog, passing over widgets of other
    // windows and any widget without tab focus, disabled, hidden or with a focus proxy.
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (widget->window() == this && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(this) && !widget->focusProxy())
            return widget;
    }
    return nullptr;
}

void FramedDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised; only
    // a show made by the programme recentres and reloads.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    // FormShow runs after centring and before the edits are reset, so the texts it loads are the
    // ones shown from their start.
    FormShow();

    // A loaded text longer than its box shows its start, not its end.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setCursorPosition(0);

    QWidget *focus = initialFocus();
    if (!focus)
        return;
    // Every scroll area between the focused control and the dialog scrolls the control into view,
    // nested ones included.
    for (QWidget *ancestor = focus->parentWidget(); ancestor && ancestor != this; ancestor = ancestor->parentWidget()) {
        if (auto *scrolled = qobject_cast<QScrollArea *>(ancestor))
            scrolled->ensureWidgetVisible(focus);
    }
    // The whole text selected, typing replaces it; the cursor at the start keeps the start in view.
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
    // OtherFocusReason keeps a line edit from running its own select-all on focus, which would
    // move the cursor to the end.
    focus->setFocus(Qt::OtherFocusReason);
    // Enter and Space act on the focused control: its focus mark shows from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void FramedDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter on a focused push or tool button clicks that button instead of the default OK.
    if (pressFocusedButton(this, event))
        return;
    // With a cancel button set, Escape is used up even when that button is hidden or disabled;
    // Escape with a modifier falls through to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_cancel) {
        if (m_cancel->isVisible() && m_cancel->isEnabled())
            m_cancel->click();
        return;
    }
    // Every other key goes to QDialog, which rejects on Escape when no cancel button is set.
    QDialog::keyPressEvent(event); // Enter: the default button
}
