/*
 * Runs the dialog that asks for a check's period and its SMS and mail targets. The constructor
 * builds the fields and fills them from the stay zones and the clock; the caller may then replace
 * the range, shows the dialog, and reads Wynik and the fields afterwards. Dates and times are held
 * in separate fields, so a moment is split into whole days and a day fraction on the way in. The
 * SMS number is tidied when its box loses the focus and again on acceptance.
 */
#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"

#include "core/ui/DialogLayout.h"
#include "messaging/KomRQ1_DodajAlarmKoryt.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The user may pick an entry or type a new one; NoInsert keeps typed text from being added to the
// list on Enter.
QComboBox *listaEdytowalna(QWidget *p, const char *nazwa)
{
    auto *c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(260);
    return c;
}

} // namespace

TOKomRQ1_DodajAlarmKoryt::TOKomRQ1_DodajAlarmKoryt(QWidget *parent, const QString &folderTabel,
                                                   std::function<TDateTime()> teraz)
    : QDialog(parent)
    , m_folderTabel(folderTabel)
    , m_teraz(std::move(teraz))
{
    // An empty function would throw when called, so the real clock stands in before FormCreate
    // asks for the time.
    if (!m_teraz)
        m_teraz = [] {
            return velmo::now();
        };
    setObjectName(QStringLiteral("OKomRQ1_DodajAlarmKoryt"));
    setWindowTitle(QStringLiteral("Automatyczna kontrola korytarza"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);

    GroupBox1 = new QGroupBox(QStringLiteral("Kontrola korytarza działa w zakresie: "), this);
    auto *okres = new QHBoxLayout(GroupBox1);
    okres->setSpacing(4);
    eOdD = new TWprowadzDate(GroupBox1);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT = new TWprowadzCzas(GroupBox1);
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD = new TWprowadzDate(GroupBox1);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT = new TWprowadzCzas(GroupBox1);
    eDoT->setObjectName(QStringLiteral("eDoT"));
    okres->addWidget(eOdD);
    okres->addWidget(eOdT);
    okres->addSpacing(6);
    okres->addWidget(new QLabel(QStringLiteral("-"), GroupBox1));
    okres->addSpacing(6);
    okres->addWidget(eDoD);
    okres->addWidget(eDoT);
    okres->addStretch(1);
    lay->addWidget(GroupBox1);

    auto *pola = new QFormLayout;
    pola->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pola->setHorizontalSpacing(8);
    eSMS = listaEdytowalna(this, "eSMS");
    eMail = listaEdytowalna(this, "eMail");
    pola->addRow(QStringLiteral("Powiadomienie SMS:"), eSMS);
    pola->addRow(QStringLiteral("Powiadomienie mail:"), eMail);
    lay->addLayout(pola);
    lay->addStretch(1);

    bDodaj = velmo::dialogButton(QStringLiteral("Dodaj kontrolę korytarza"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bDodaj, bAnuluj}));
    connect(bDodaj, &QPushButton::clicked, this, &TOKomRQ1_DodajAlarmKoryt::bDodajClick);
    connect(bAnuluj, &QPushButton::clicked, this, &TOKomRQ1_DodajAlarmKoryt::bAnulujClick);
    // The focus may be lost by the box or by the line edit inside it, so both are watched.
    eSMS->installEventFilter(this);
    eSMS->lineEdit()->installEventFilter(this);

    // Has to come last, as it writes into the fields made above.
    FormCreate();
}

TOKomRQ1_DodajAlarmKoryt::~TOKomRQ1_DodajAlarmKoryt() = default;

void TOKomRQ1_DodajAlarmKoryt::FormCreate()
{
    const KomRQ::TListyPowiadomien listy = KomRQ::ListyPowiadomienAktualnych(m_folderTabel);
    eSMS->addItems(listy.SMS);
    eMail->addItems(listy.Mail);
    // Adding items to an empty box selects the first one, so the choice and the text are cleared,
    // or a notification target would be preset unasked.
    eSMS->setCurrentIndex(-1);
    eMail->setCurrentIndex(-1);
    eSMS->setEditText(QString());
    eMail->setEditText(QString());
    // The start gets -1 in both fields instead of a moment; the end gets a default worked out from
    // the present time.
    eOdD->UstawDate(-1);
    eOdT->UstawCzas(-1);
    const TDateTime koniec = KomRQ::KoniecKontroliDomyslny(m_teraz());
    eDoD->UstawDate(std::floor(koniec));
    eDoT->UstawCzas(koniec - std::floor(koniec));
}

void TOKomRQ1_DodajAlarmKoryt::UstawZakres(TDateTime od, TDateTime do_)
{
    // The whole part is the day and the fraction the time: 46384.75 splits into day 46384 and
    // 0.75, which is 18:00.
    eOdD->UstawDate(std::floor(od));
    eOdT->UstawCzas(od - std::floor(od));
    eDoD->UstawDate(std::floor(do_));
    eDoT->UstawCzas(do_ - std::floor(do_));
}

KomRQ::TDaneKontroli TOKomRQ1_DodajAlarmKoryt::DaneKontroli()
{
    KomRQ::TDaneKontroli dane;
    dane.odData = eOdD->PobierzDate();
    dane.odCzas = eOdT->PobierzCzas();
    dane.doData = eDoD->PobierzDate();
    dane.doCzas = eDoT->PobierzCzas();
    // An end of 23:59 is stretched to cover its last minute: 86340 seconds become 86399. Rounding
    // to whole seconds absorbs the error of the day fraction, and a negative time is left as it
    // is.
    if (dane.doCzas >= 0 && std::lround(dane.doCzas * 86400) == 23 * 3600 + 59 * 60)
        dane.doCzas = (23 * 3600 + 59 * 60 + 59) / 86400.0;
    dane.sms = eSMS->currentText();
    dane.email = eMail->currentText();
    return dane;
}

void TOKomRQ1_DodajAlarmKoryt::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and must not reset the result.
    if (!e->spontaneous())
        FormShow();
}

void TOKomRQ1_DodajAlarmKoryt::FormShow()
{
    // Cleared on each showing, so cancelling a reused dialog does not report an earlier
    // acceptance.
    Wynik = 0;
}

void TOKomRQ1_DodajAlarmKoryt::bDodajClick()
{
    eSMSExit(); // the button may take the focus straight from the box
    // Set before accept, because accept ends the modal loop and the caller reads it next.
    Wynik = 1;
    accept();
}

void TOKomRQ1_DodajAlarmKoryt::bAnulujClick()
{
    reject();
}

void TOKomRQ1_DodajAlarmKoryt::eSMSExit()
{
    // The text is written back when it differs, which spares an unchanged entry a needless cursor
    // jump.
    const QString numer = KomRQ::NumerPoWyjsciu(eSMS->currentText());
    if (numer != eSMS->currentText())
        eSMS->setEditText(numer);
}

bool TOKomRQ1_DodajAlarmKoryt::eventFilter(QObject *o, QEvent *e)
{
    if ((o == eSMS || o == eSMS->lineEdit()) && e->type() == QEvent::FocusOut)
        eSMSExit();
    // The event is passed on, since the box still needs its own focus handling.
    return QDialog::eventFilter(o, e);
}
