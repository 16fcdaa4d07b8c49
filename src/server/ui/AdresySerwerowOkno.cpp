#include "server/ui/AdresySerwerowOkno.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/PomoceVL.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QByteArray cp(const QLineEdit *e)
{
    return velmo::toCp1250(e->text());
}

QString un(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QLabel *groupCaption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(30,60,110);"));
    return l;
}

QLineEdit *edit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

std::optional<QString> defaultPrompt(QWidget *parent, const QString &title, int maxLength)
{
    QInputDialog d(parent);
    d.setWindowTitle(title);
    d.setLabelText(title);
    d.setInputMode(QInputDialog::TextInput);
    d.setTextValue(QString());
    if (auto *e = d.findChild<QLineEdit *>())
        e->setMaxLength(maxLength);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

} // namespace

TOAdresySerwerowOkno::TOAdresySerwerowOkno(TOAdresySerwerow &adresy, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_adresy(adresy)
{
    setObjectName(QStringLiteral("TOAdresySerwerow"));
    setWindowTitle(QStringLiteral("Adresy serwerów"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // the window follows what it shows: the login mode has two groups fewer
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *panel = new velmo::GradientPanel(this);
    panel->setColours(velmo::kolorRGB(255, 251, 245), velmo::kolorRGB(209, 228, 248));
    outer->addWidget(panel);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(16, 14, 16, 14);
    lay->setSpacing(10);

    // the template row
    auto *row = new QHBoxLayout();
    auto *lSzab = new QLabel(QStringLiteral("Szablon:"), panel);
    cbSzab = new QComboBox(panel);
    cbSzab->setObjectName(QStringLiteral("cbSzab"));
    cbSzab->setMinimumWidth(220);
    lSzab->setBuddy(cbSzab);
    bZapisz = new QPushButton(QStringLiteral("Zapisz"), panel);
    bNowy = new QPushButton(QStringLiteral("Nowy"), panel);
    bUsun = new QPushButton(QStringLiteral("Usuń"), panel);
    row->addWidget(lSzab);
    row->addWidget(cbSzab, 1);
    row->addWidget(bZapisz);
    row->addWidget(bNowy);
    row->addWidget(bUsun);
    lay->addLayout(row);

    auto *modeRow = new QHBoxLayout();
    auto *lMode = new QLabel(QStringLiteral("Zmień sposób uwierzytelniania na:"), panel);
    Button6 = new QPushButton(QStringLiteral("Login, hasło"), panel);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setMinimumWidth(160);
    modeRow->addWidget(lMode);
    modeRow->addWidget(Button6);
    modeRow->addStretch(1);
    lay->addLayout(modeRow);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(1, 1);
    int r = 0;
    Label1 = groupCaption(QStringLiteral("Serwer XML dostępu do danych pojazdów:"), panel);
    grid->addWidget(Label1, r++, 0, 1, 4);
    Label2 = new QLabel(QStringLiteral("Adres:"), panel);
    Edit1 = edit("Edit1", TZestawSerwerow::kDlugoscAdresu, panel);
    Edit1->setMinimumWidth(380);
    grid->addWidget(Label2, r, 0);
    grid->addWidget(Edit1, r++, 1, 1, 3);
    Label3 = new QLabel(QStringLiteral("Kod uwierzytelniania"), panel);
    Edit2 = edit("Edit2", TZestawSerwerow::kDlugoscKodu, panel);
    grid->addWidget(Label3, r, 0);
    grid->addWidget(Edit2, r++, 1, 1, 3);
    lLogin = new QLabel(QStringLiteral("Login:"), panel);
    eLogin = edit("eLogin", 18, panel);
    grid->addWidget(lLogin, r, 0);
    grid->addWidget(eLogin, r++, 1);
    lHaslo = new QLabel(QStringLiteral("Hasło:"), panel);
    eHaslo = edit("eHaslo", 18, panel);
    eHaslo->setEchoMode(QLineEdit::Password);
    grid->addWidget(lHaslo, r, 0);
    grid->addWidget(eHaslo, r++, 1);
    auto *lAlt = new QLabel(QStringLiteral("Serwery alternatywne:"), panel);
    auto *altRow = new QHBoxLayout();
    eSAltOd = edit("eSAltOd", 5, panel);
    eSAltDo = edit("eSAltDo", 5, panel);
    for (QLineEdit *e : {eSAltOd, eSAltDo}) {
        e->setText(QStringLiteral("0"));
        e->setFixedWidth(70);
        e->setAlignment(Qt::AlignRight);
    }
    altRow->addWidget(eSAltOd);
    altRow->addWidget(new QLabel(QStringLiteral("-"), panel));
    altRow->addWidget(eSAltDo);
    altRow->addStretch(1);
    grid->addWidget(lAlt, r, 0);
    grid->addLayout(altRow, r++, 1, 1, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("Kolejne serwery takie same jak pierwszy"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    grid->addWidget(CheckBox1, r++, 0, 1, 4);
    // the SMS and the map server: a caption, an address and an authentication line each
    auto group = [&](const QString &caption, QLabel *&head, QLabel *&addressLabel,
                     QLineEdit *&address, const char *addressName, QLabel *&codeLabel,
                     QLineEdit *&code, const char *codeName) {
        grid->setRowMinimumHeight(r++, 4);
        head = groupCaption(caption, panel);
        grid->addWidget(head, r++, 0, 1, 4);
        addressLabel = new QLabel(QStringLiteral("Adres:"), panel);
        address = edit(addressName, TZestawSerwerow::kDlugoscAdresu, panel);
        grid->addWidget(addressLabel, r, 0);
        grid->addWidget(address, r++, 1, 1, 3);
        codeLabel = new QLabel(QStringLiteral("Kod uwierzytelniania"), panel);
        code = edit(codeName, TZestawSerwerow::kDlugoscKodu, panel);
        grid->addWidget(codeLabel, r, 0);
        grid->addWidget(code, r++, 1, 1, 3);
    };
    group(QStringLiteral("Serwer XML obsługi transmisji SMS:"), Label4, Label5, Edit3, "Edit3",
          Label6, Edit4, "Edit4");
    group(QStringLiteral("Serwer XML dostępu do map:"), Label7, Label8, Edit5, "Edit5", Label9,
          Edit6, "Edit6");
    lay->addLayout(grid);
    m_smsMap = {Label4, Label5, Label6, Edit3, Edit4, Label7, Label8, Label9, Edit5, Edit6};

    lay->addSpacing(4);
    auto *buttons = new QHBoxLayout();
    obrazPomocy = new QToolButton(panel);
    obrazPomocy->setObjectName(QStringLiteral("obrazPomocy"));
    obrazPomocy->setAutoRaise(true);
    const QPixmap picture(velmo::programPath(QStringLiteral("gfx/pomoc.bmp")));
    if (!picture.isNull()) {
        obrazPomocy->setIcon(QIcon(picture));
        obrazPomocy->setIconSize(picture.size().boundedTo(QSize(48, 48)));
    }
    bPolacz = new QPushButton(QStringLiteral("Połącz"), panel);
    bPolacz->setObjectName(QStringLiteral("bPolacz"));
    bPolacz->setToolTip(QStringLiteral("Zdalna pomoc"));
    const bool help = m_adresy.PomocIstnieje();
    obrazPomocy->setVisible(help && !picture.isNull());
    bPolacz->setVisible(help);
    Button1 = new QPushButton(QStringLiteral("OK"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2})
        b->setMinimumWidth(90);
    buttons->addWidget(obrazPomocy);
    buttons->addWidget(bPolacz);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    lay->addLayout(buttons);

    loadTexts();
    m_label1Text = Label1->text();

    connect(cbSzab, &QComboBox::activated, this, [this] { cbSzabChange(); });
    connect(Button6, &QPushButton::clicked, this, &TOAdresySerwerowOkno::Button6Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    connect(bZapisz, &QPushButton::clicked, this, &TOAdresySerwerowOkno::bZapiszClick);
    connect(bNowy, &QPushButton::clicked, this, &TOAdresySerwerowOkno::bNowyClick);
    connect(bUsun, &QPushButton::clicked, this, &TOAdresySerwerowOkno::bUsunClick);
    connect(Button1, &QPushButton::clicked, this, &TOAdresySerwerowOkno::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto startHelp = [this] {
        if (!m_adresy.UruchomPomoc())
            Robocze::Komunikat(QStringLiteral("Nie można uruchomić programu zdalnej pomocy."),
                               QStringLiteral("Uwaga"));
    };
    connect(bPolacz, &QPushButton::clicked, this, startHelp);
    connect(obrazPomocy, &QToolButton::clicked, this, startHelp);

    setMode(false, false);
}

void TOAdresySerwerowOkno::loadTexts()
{
    PomoceVL::Slownik texts;
    PomoceVL::SlownikWczytaj(texts, QStringLiteral("AdresySerwerow.txt"));
    auto apply = [&](const char *key, auto *control) {
        const QString t = PomoceVL::SlownikTekst(texts, QString::fromLatin1(key));
        if (!t.isEmpty())
            control->setText(t);
    };
    const QString title = PomoceVL::SlownikTekst(texts, QStringLiteral("TytulOkna"));
    if (!title.isEmpty())
        setWindowTitle(title);
    QLabel *labels[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9};
    for (int i = 0; i < 9; ++i)
        apply(QByteArray("lab" + QByteArray::number(i + 1)).constData(), labels[i]);
    apply("but1", Button1);
    apply("but2", Button2);
}

void TOAdresySerwerowOkno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TZestawSerwerow TOAdresySerwerowOkno::Wartosci() const
{
    TZestawSerwerow z;
    z.AdresDanych = cp(Edit1).left(TZestawSerwerow::kDlugoscAdresu);
    z.KodDanych = cp(Edit2).left(TZestawSerwerow::kDlugoscKodu);
    z.PortOd = velmo::strToIntDef(eSAltOd->text(), 0);
    z.PortDo = velmo::strToIntDef(eSAltDo->text(), 0);
    z.AdresSMS = cp(Edit3).left(TZestawSerwerow::kDlugoscAdresu);
    z.KodSMS = cp(Edit4).left(TZestawSerwerow::kDlugoscKodu);
    z.AdresMap = cp(Edit5).left(TZestawSerwerow::kDlugoscAdresu);
    z.KodMap = cp(Edit6).left(TZestawSerwerow::kDlugoscKodu);
    return z;
}

void TOAdresySerwerowOkno::fill(const TZestawSerwerow &v)
{
    Edit1->setText(un(v.AdresDanych));
    Edit2->setText(un(v.KodDanych));
    Edit3->setText(un(v.AdresSMS));
    Edit4->setText(un(v.KodSMS));
    Edit5->setText(un(v.AdresMap));
    Edit6->setText(un(v.KodMap));
    eSAltOd->setText(QString::number(v.PortOd));
    eSAltDo->setText(QString::number(v.PortDo));
}

QByteArray TOAdresySerwerowOkno::selectedName() const
{
    return cbSzab->currentIndex() >= 0 ? velmo::toCp1250(cbSzab->currentText()) : QByteArray();
}

void TOAdresySerwerowOkno::fillList(const QByteArray &select)
{
    const QSignalBlocker block(cbSzab);
    cbSzab->clear();
    cbSzab->addItems(m_adresy.NazwySzablonow());
    int at = -1;
    for (int i = 0; i < cbSzab->count() && !select.isEmpty(); ++i)
        if (AdresySerwerow::TaSamaNazwa(velmo::toCp1250(cbSzab->itemText(i)), select)) {
            at = i;
            break;
        }
    cbSzab->setCurrentIndex(at);
    updateEnabled();
}

void TOAdresySerwerowOkno::checkSameServers()
{
    const TZestawSerwerow v = Wartosci();
    CheckBox1->setChecked(v.AdresSMS == v.AdresDanych && v.AdresMap == v.AdresDanych
                          && v.KodSMS == v.KodDanych && v.KodMap == v.KodDanych);
}

void TOAdresySerwerowOkno::modeFromCode()
{
    QByteArray login, password;
    setMode(ObslXML::RozbierzLoginHaslo(cp(Edit2), login, password), false);
}

void TOAdresySerwerowOkno::setMode(bool loginMode, bool clear)
{
    m_loginMode = loginMode;
    m_adresy.TrybLoginHaslo = loginMode;
    if (clear) {
        for (QLineEdit *e : {Edit2, Edit4, Edit6, eLogin, eHaslo})
            e->clear();
    } else if (loginMode) {
        QByteArray login, password;
        ObslXML::RozbierzLoginHaslo(cp(Edit2), login, password);
        eLogin->setText(un(login));
        eHaslo->setText(un(password));
    }
    Button6->setText(loginMode ? QStringLiteral("Kod uwierzytelnienia")
                               : QStringLiteral("Login, hasło"));
    Label1->setText(loginMode ? QStringLiteral("Dostęp do serwera XML:") : m_label1Text);
    Label3->setVisible(!loginMode);
    Edit2->setVisible(!loginMode);
    for (QWidget *w : {static_cast<QWidget *>(lLogin), static_cast<QWidget *>(eLogin),
                       static_cast<QWidget *>(lHaslo), static_cast<QWidget *>(eHaslo)})
        w->setVisible(loginMode);
    for (QWidget *w : m_smsMap)
        w->setVisible(!loginMode);
    CheckBox1->setVisible(!loginMode);
    if (loginMode)
        CheckBox1->setChecked(true);
    updateEnabled();
}

void TOAdresySerwerowOkno::updateEnabled()
{
    if (CheckBox1->isChecked()) {
        for (QLineEdit *e : {Edit1, Edit2, eSAltOd, eSAltDo, eLogin, eHaslo})
            e->setEnabled(true);
        for (QWidget *w : m_smsMap)
            w->setEnabled(false);
        return;
    }
    const bool named = cbSzab->currentIndex() >= 0;
    for (QLineEdit *e : {Edit1, Edit2, eSAltOd, eSAltDo, eLogin, eHaslo})
        e->setEnabled(named);
    for (QWidget *w : m_smsMap)
        w->setEnabled(named);
}

void TOAdresySerwerowOkno::FormShow()
{
    fill(m_adresy.Aktywowany);
    m_adresy.WczytajSzablony();
    fillList(m_adresy.WybranyWPliku);
    const int same = m_adresy.ZnajdzRowny(Wartosci());
    if (same >= 0) {
        fillList(m_adresy.Szablony[same].Nazwa);
        cbSzabChange();
        return;
    }
    checkSameServers();
    modeFromCode();
}

void TOAdresySerwerowOkno::cbSzabChange()
{
    const int i = m_adresy.ZnajdzSzablon(selectedName());
    if (i >= 0)
        fill(m_adresy.Szablony[i]);
    modeFromCode();
    checkSameServers();
    updateEnabled();
}

void TOAdresySerwerowOkno::Button6Click()
{
    setMode(!m_loginMode, true);
}

void TOAdresySerwerowOkno::bZapiszClick()
{
    const QByteArray name = selectedName();
    if (name.isEmpty()) {
        Robocze::Komunikat(QStringLiteral("Nie wprowadzono nazwy szablonu"),
                           QStringLiteral("Uwaga"));
        return;
    }
    QString error;
    if (!m_adresy.ZapiszSzablon(name, Wartosci(), &error))
        Robocze::Komunikat(error, QStringLiteral("Uwaga"));
    fillList(name);
}

void TOAdresySerwerowOkno::bNowyClick()
{
    const QString title = QStringLiteral("Podaj nazwę szablonu");
    const std::optional<QString> typed
            = m_prompt ? m_prompt(title, TRekSzablonAS::kDlugoscNazwy)
                       : defaultPrompt(this, title, TRekSzablonAS::kDlugoscNazwy);
    if (!typed) {
        checkSameServers();
        return;
    }
    if (typed->isEmpty())
        return;
    const QByteArray name = velmo::toCp1250(*typed).left(TRekSzablonAS::kDlugoscNazwy);
    QString error;
    if (!m_adresy.DodajSzablon(name, Wartosci(), &error))
        Robocze::Komunikat(error, QStringLiteral("Uwaga"));
    fillList(name);
}

void TOAdresySerwerowOkno::bUsunClick()
{
    const QByteArray name = selectedName();
    if (name.isEmpty() || !Robocze::Potwierdz())
        return;
    QString error;
    if (!m_adresy.UsunSzablon(name, &error))
        Robocze::Komunikat(error, QStringLiteral("Uwaga"));
    fillList({});
}

void TOAdresySerwerowOkno::Button1Click()
{
    if (m_loginMode)
        Edit2->setText(QStringLiteral("<LG>") + eLogin->text() + QStringLiteral("</LG><HS>")
                       + eHaslo->text() + QStringLiteral("</HS>"));
    if (CheckBox1->isChecked()) {
        Edit3->setText(Edit1->text());
        Edit5->setText(Edit1->text());
        Edit4->setText(Edit2->text());
        Edit6->setText(Edit2->text());
    }
    const QByteArray name = selectedName();
    const bool update = !name.isEmpty()
                        && velmo::ui().askYesNo(QStringLiteral("Czy uaktualnić również szablon?"),
                                                PomoceVL::TekstGlobalny(QStringLiteral("Uwaga")));
    QString error;
    if (!m_adresy.Zatwierdz(name, Wartosci(), update, &error))
        Robocze::Komunikat(error, QStringLiteral("Uwaga"));
    accept();
}
