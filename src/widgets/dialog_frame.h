// SPDX-License-Identifier: MIT
// What every window of the configurator shares: the title panel, the button panel, and the
// conventions a desktop user expects of a dialog (keys, focus, position, loaded texts).
#pragma once

#include <QDialog>
#include <QFrame>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// The title panel across the top of a window, 69 pixels high: the software code in grey
// 32-pixel type at (16, 8) and the description line, grey and bold, under it at (16, 42).
class TitlePanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitlePanel)
public:
    // filled: a white panel, as dialogs have; otherwise the window's background shows through.
    TitlePanel(QWidget *window, bool filled);

    QLabel *L_SW_Code = nullptr; // shows the software code
    QLabel *L_SW_Desc = nullptr; // the caller puts the description text on it

    static constexpr int Height = 69;
    static constexpr int CodePixelSize = 32;
};

// A dialog that keeps the configurator's conventions with no code of its own:
// - at every showing it is centred on the screen, reloads its data (FormShow), shows every
//   edit box from the start of its text, and gives the focus to initialFocus();
// - Enter presses the focused button; on any other control that leaves Enter alone it presses
//   the default button (OK); Escape presses Cancel.
// A control that gives Enter a meaning of its own consumes the key before the dialog sees it.
class FramedDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FramedDialog)
public:
    explicit FramedDialog(QWidget *parent = nullptr) : QDialog(parent) {}

    // The button Escape presses; without one Escape closes the dialog with Cancel.
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }

protected:
    // Reloads the dialog's data from its file; runs at every showing, before the focus is set.
    virtual void FormShow() {}
    // The control that takes the focus at every showing: by default the first control in
    // tab order that can take it.
    [[nodiscard]] virtual QWidget *initialFocus() const;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAbstractButton *m_cancel = nullptr;
};

struct DialogButtons {
    QFrame *P_Button;
    QPushButton *Btn_OK;     // the default button: Enter in a field presses it
    QPushButton *Btn_Cancel; // closes the dialog with Cancel; Escape presses it
};

// Gives the dialog a fixed client size, the Verdana font and a system menu without minimise
// and maximise boxes.
void setUpFixedDialog(QDialog *dialog, int width, int height);

// The title panel (white) across the top of the dialog.
TitlePanel *addDialogHeader(QDialog *dialog);

// Button panel, 40 pixels high across the bottom, with OK (the default button) and Cancel at
// its right.
DialogButtons addDialogButtons(FramedDialog *dialog);

// Shows label text in grey, as the configurator's labels are.
void makeGrey(QWidget *widget);

// Moves a window so that its client area is centred on the screen it belongs to (its parent's
// screen for a dialog), its top left corner kept on the screen. The same place at every
// showing, whatever the window manager or the user did with it before.
void centreOnScreen(QWidget *window);

// Enter or Return (with or without the keypad) and no other modifier.
[[nodiscard]] bool isEnterKey(const QKeyEvent *event);

// For Enter: clicks the push button or tool button that has window's focus (a check box is
// not pressed by Enter). True when a button was clicked.
bool pressFocusedButton(QWidget *window, const QKeyEvent *event);
