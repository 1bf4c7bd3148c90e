// SPDX-License-Identifier: MIT
#include "app/soft_options_dialog.h"

#include "messages/language_list.h"
#include "messages/messages.h"
#include "project/identity.h"
#include "project/services.h"
#include "project/settings.h"
#include "project/version_check.h"
#include "widgets/clickable_label.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The client area is measured in pixels. The tab widget takes this height minus the header and the
// button panel.
constexpr int ClientWidth = 509;
constexpr int ClientHeight = 373;
constexpr int ButtonPanelHeight = 40;
// Flag pictures are scaled into a square of this side, whatever the image file's size.
constexpr int FlagSize = 48;

// Slot k's picture (top, left); its label stands 16 pixels lower, at LabelLeft.
constexpr QPoint SlotPicture[LanguageSlotsPerPage] = {{24, 40}, {26, 94}, {24, 148}, {254, 40}, {254, 94}, {254, 148}};
// Two columns of three slots: slots 0 to 2 put labels at 80 and slots 3 to 5 at 310, to the right
// of their pictures.
constexpr int LabelLeft[LanguageSlotsPerPage] = {80, 80, 80, 310, 310, 310};

// The page becomes the parent and owns the widget. The arguments come as top then left, but move
// takes left then top.
template<typename W>
W *place(QWidget *page, const QString &name, int top, int left)
{
    auto *widget = new W(page);
    widget->setObjectName(name);
    widget->move(left, top);
    return widget;
}

// Only labels and buttons receive the text; other widgets are just resized. adjustSize lets a
// widget at a fixed position grow to fit a longer translation.
void setSizedText(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    widget->adjustSize();
}

} // namespace

// buildLayout must run before the connect and Set_Lang, because both use the widgets it creates.
// The checker stays connected for the dialog's whole life, so showCheckAnswer sorts out which
// answers belong to this dialog.
TFSoftOptions::TFSoftOptions(Messages &messages, Settings &settings, QString languageDir, Services services,
                             QWidget *parent)
    : FramedDialog(parent), m_messages(messages), m_settings(settings), m_languageDir(std::move(languageDir)),
      m_services(std::move(services))
{
    setObjectName(u"FSoftOptions"_s);
    setUpFixedDialog(this, ClientWidth, ClientHeight);
    buildLayout();
    connect(&m_services.versionChecker, &VersionChecker::finished, this, &TFSoftOptions::showCheckAnswer);
    // FormShow switches to the language tab at every showing. This choice only holds until the
    // first showing.
    PC_Options->setCurrentWidget(TS_Con_Options);
    Set_Lang();
}

void TFSoftOptions::buildLayout()
{
    m_header = addDialogHeader(this);
    m_header->L_SW_Code->setText(Identity::SW_Code);
    const DialogButtons buttons = addDialogButtons(this);
    Btn_OK = buttons.Btn_OK;
    Btn_Cancel = buttons.Btn_Cancel;
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(u"PC_Options"_s);
    // For example, the height is 373 minus TitlePanel::Height minus 40, so the tabs sit between
    // the header and the buttons.
    PC_Options->setGeometry(0, TitlePanel::Height, ClientWidth, ClientHeight - TitlePanel::Height - ButtonPanelHeight);
    TS_Language = new QWidget;
    TS_Language->setObjectName(u"TS_Language"_s);
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(u"TS_Con_Options"_s);
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(u"TS_Soft_Settings"_s);
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());

    L_Sel_Lang = place<QLabel>(TS_Language, u"L_Sel_Lang"_s, 11, 12);
    for (int k = 0; k < LanguageSlotsPerPage; ++k) {
        const QPoint at = SlotPicture[k];
        // Objects are named I_L1 to I_L6 and L_L1 to L_L6. Each name label sits 16 pixels below
        // its picture's top.
        I_L[size_t(k)] = place<ClickableLabel>(TS_Language, u"I_L%1"_s.arg(k + 1), at.y(), at.x());
        I_L[size_t(k)]->resize(FlagSize, FlagSize);
        I_L[size_t(k)]->setScaledContents(true);
        L_L[size_t(k)] = place<ClickableLabel>(TS_Language, u"L_L%1"_s.arg(k + 1), at.y() + 16, LabelLeft[k]);
        // Clicking either the flag or the name of a slot calls LangClick with that slot. k is
        // captured by value, so each lambda keeps its own slot.
        for (ClickableLabel *part : {I_L[size_t(k)], L_L[size_t(k)]})
            connect(part, &ClickableLabel::clicked, this, [this, k] { LangClick(k); });
    }
    Btn_Prev = place<QPushButton>(TS_Language, u"Btn_Prev"_s, 204, 12);
    L_Page_Lang = place<QLabel>(TS_Language, u"L_Page_Lang"_s, 212, 220);
    Btn_Next = place<QPushButton>(TS_Language, u"Btn_Next"_s, 205, 379);
    // One handler serves both buttons. It tells them apart by the captured pointer.
    for (QPushButton *button : {Btn_Prev, Btn_Next})
        connect(button, &QPushButton::clicked, this, [this, button] { Btn_NextClick(button); });

    CB_En_Con = place<QCheckBox>(TS_Con_Options, u"CB_En_Con"_s, 16, 12);
    CB_Update = place<QCheckBox>(TS_Con_Options, u"CB_Update"_s, 47, 36);
    Btn_Check_Update = place<QPushButton>(TS_Con_Options, u"Btn_Check_Update"_s, 78, 36);
    LL_Check_Update = place<QLabel>(TS_Con_Options, u"LL_Check_Update"_s, 120, 40);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);

    CB_Soft_Set_Jump_Table = place<QCheckBox>(TS_Soft_Settings, u"CB_Soft_Set_Jump_Table"_s, 16, 12);
    CB_DoubleClick_Auto_Size = place<QCheckBox>(TS_Soft_Settings, u"CB_DoubleClick_Auto_Size"_s, 39, 12);
    // Any of the four boxes reruns the enabling, although only CB_En_Con and CB_Update change it.
    for (QCheckBox *box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::clicked, this, &TFSoftOptions::CB_En_ConClick);
}

void TFSoftOptions::Set_Lang()
{
    const Messages &m = m_messages;
    setWindowTitle(m[300]);
    m_header->L_SW_Desc->setText(m[301]);
    m_header->L_SW_Desc->adjustSize();
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), m[302]);
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), m[303]);
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), m[319]);
    setSizedText(L_Sel_Lang, m[304] + Language_In_Use);
    // Page "1 of 1" only holds until Update_Lang_Page writes the real numbers, which happens below
    // when the dialog is visible and at each showing.
    setSizedText(L_Page_Lang, m[305] + u"1"_s + m[306] + u"1"_s);
    setSizedText(Btn_Prev, m[307]);
    setSizedText(Btn_Next, m[308]);
    setSizedText(CB_En_Con, m[309]);
    setSizedText(CB_Update, m[310]);
    setSizedText(Btn_Check_Update, m[311]);
    setSizedText(CB_Soft_Set_Jump_Table, m[320]);
    setSizedText(CB_DoubleClick_Auto_Size, m[321]);
    Btn_OK->setText(m[312]);
    Btn_Cancel->setText(m[313]);
    // A language chosen while the dialog is open: its page and answer take the new texts.
    if (isVisible())
        Update_Lang_Page(Show_Page);
    // The check answer is rewritten only while it is shown, so a visible answer switches to the
    // new catalogue.
    if (!LL_Check_Update->isHidden())
        setCheckAnswerText();
}

// Every showing rereads the language and the boxes from the settings, and relists the language
// folder. Changes left unsaved at an earlier Cancel therefore do not reappear.
void TFSoftOptions::FormShow()
{
    Language_In_Use = m_settings.Language_Name;
    SL_Languages = Create_Lang_List(m_languageDir);
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
    m_checkPending = false; // an answer still due belongs to an earlier showing
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(m_settings.Enable_Internet);
    CB_Update->setChecked(m_settings.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(m_settings.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(m_settings.Double_Click_Auto_Size);
    Update_CheckBox();
}

// The entry for slot k is (page - 1) * 6 + k. For example, on page 2 of a list of 8, if
// languageSlotsShown gives 2, slots 0 and 1 show entries 6 and 7 and slots 2 to 5 are hidden.
void TFSoftOptions::Update_Lang_Page(int page)
{
    const Messages &m = m_messages;
    const int count = int(SL_Languages.size());
    const int pages = languagePageCount(count);
    setSizedText(L_Sel_Lang, m[304] + Language_In_Use);
    setSizedText(L_Page_Lang, m[305] + QString::number(page) + m[306] + QString::number(pages));
    // Prev is hidden on the first page and Next on the last. A single page hides both.
    Btn_Prev->setVisible(page != 1);
    Btn_Next->setVisible(page != pages);
    const int shown = languageSlotsShown(count, page);
    for (int k = 0; k < LanguageSlotsPerPage; ++k) {
        ClickableLabel *picture = I_L[size_t(k)];
        ClickableLabel *label = L_L[size_t(k)];
        if (k >= shown) {
            picture->hide();
            label->hide();
            continue;
        }
        // The shown name is the file name without its last four characters. The same name finds
        // the flag and is passed to Load_Language.
        const QString name = SL_Languages[(page - 1) * LanguageSlotsPerPage + k].chopped(4);
        setSizedText(label, name);
        label->show();
        // With no flag path, or with a file that fails to load, the pixmap is null. Only the
        // picture is hidden then; the name still shows.
        const QString flag = languageFlagPath(m_languageDir, name);
        const QPixmap pixmap = flag.isEmpty() ? QPixmap() : QPixmap(flag);
        picture->setPixmap(pixmap);
        picture->setVisible(!pixmap.isNull());
    }
}

// The bounds keep Show_Page between 1 and the page count. The page is redrawn even when it did not
// move.
void TFSoftOptions::Btn_NextClick(QObject *Sender)
{
    const int pages = languagePageCount(int(SL_Languages.size()));
    if (Sender == Btn_Next && Show_Page + 1 <= pages)
        ++Show_Page;
    else if (Sender == Btn_Prev && Show_Page - 1 >= 1)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

// The guard ignores slots past the end of the list, such as the later slots of a short last page.
void TFSoftOptions::LangClick(int slot)
{
    const qsizetype entry = qsizetype((Show_Page - 1) * LanguageSlotsPerPage + slot);
    if (entry >= SL_Languages.size())
        return;
    const QString name = SL_Languages[entry].chopped(4);
    const Messages &m = m_messages;
    if (!m_services.prompter.askYesNo(m[316] + Language_In_Use + m[317] + name + m[318]))
        return;
    // Only the catalogue changes here; the setting follows on OK.
    const LoadLanguageResult loaded = Load_Language(m_messages, m_languageDir, name);
    // A file removed since the list was made falls back to English: show what is in force.
    Language_In_Use = loaded.languageName;
    if (m_services.changeLanguage)
        m_services.changeLanguage();
    // Language_In_Use has just changed, so the selected-language label is rewritten here whatever
    // changeLanguage did.
    setSizedText(L_Sel_Lang, m_messages[304] + Language_In_Use);
    // The error appears after the switch, so it uses the catalogue now in force.
    if (!loaded.file.ok())
        m_services.prompter.showError(loaded.file.error);
}

void TFSoftOptions::CB_En_ConClick()
{
    Update_CheckBox();
}

// Updating needs the internet box, and checking needs both boxes. For example, with internet off
// and update ticked, both the update box and the button are disabled, but the tick stays.
void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

// The flag marks that this dialog asked, so showCheckAnswer accepts the next answer.
void TFSoftOptions::Btn_Check_UpdateClick()
{
    // The answer comes in showCheckAnswer; the dialog stays live meanwhile.
    m_checkPending = true;
    m_services.versionChecker.start();
}

// Only an answer this dialog asked for since its last showing gets through; FormShow clears the
// flag. The flag is reset before showing, so a later unrequested answer is ignored.
void TFSoftOptions::showCheckAnswer(bool newer)
{
    if (!m_checkPending)
        return; // a check the main window's timer asked for
    m_checkPending = false;
    m_answerNewer = newer;
    setCheckAnswerText();
    LL_Check_Update->show();
}

// Rich text is used only for the link, with the catalogue text HTML-escaped. Plain text otherwise
// means any markup in the catalogue text shows literally.
void TFSoftOptions::setCheckAnswerText()
{
    if (m_answerNewer) {
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(u"<a href=\"%1\">%2</a>"_s.arg(Identity::DownloadPageUrl,
                                                                m_messages[314].toHtmlEscaped()));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(m_messages[315]);
    }
    LL_Check_Update->adjustSize();
}

// Link is the href written in setCheckAnswerText, which is Identity::DownloadPageUrl.
void TFSoftOptions::LL_Check_UpdateLinkClick(const QString &Link)
{
    m_services.urlOpener.openUrl(Link);
}

// Only here do the dialog's choices reach the settings, including a language confirmed earlier in
// LangClick.
void TFSoftOptions::Btn_OKClick()
{
    m_settings.Language_Name = Language_In_Use;
    m_settings.Enable_Internet = CB_En_Con->isChecked();
    m_settings.Enable_Update = CB_Update->isChecked(); // also when disabled
    m_settings.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    m_settings.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}
