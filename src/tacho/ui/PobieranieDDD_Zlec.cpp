/*
 * Builds the dialog that orders downloads and turns its controls into a TParametryZleceniaDDD. The
 * caller sets Rodzina and Pojazdy before showing it, since FormShow() derives the title, the
 * enabled fields and the vehicle text from them on the way to the screen. Clicks on the two
 * read-only edits reach the pickers through eventFilter(), and the pickers' results replace
 * Pojazdy and Kierowcy. Button2Click() settles conflicting choices before accepting, so
 * Parametry() is meant to be read after it. Dates are judged against the replaceable clock Teraz.
 */
#include "tacho/ui/PobieranieDDD_Zlec.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton *zlec_radio(QWidget *p, const char *nazwa, const QString &tekst)
{
    auto *r = new QRadioButton(tekst, p);
    r->setObjectName(QString::fromLatin1(nazwa));
    return r;
}

QCheckBox *zlec_check(QWidget *p, const char *nazwa, const QString &tekst)
{
    auto *c = new QCheckBox(tekst, p);
    c->setObjectName(QString::fromLatin1(nazwa));
    return c;
}

// A width of 0 or less leaves the edit free to stretch with the layout, as the vehicle and driver
// fields do.
QLineEdit *zlec_edit(QWidget *p, const char *nazwa, const QString &tekst, int szerokosc)
{
    auto *e = new QLineEdit(tekst, p);
    e->setObjectName(QString::fromLatin1(nazwa));
    if (szerokosc > 0)
        e->setFixedWidth(szerokosc);
    return e;
}

QDateEdit *zlec_data(QWidget *p, const char *nazwa)
{
    auto *d = new QDateEdit(p);
    d->setObjectName(QString::fromLatin1(nazwa));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// An empty choice shows the prompt given in brak; three entries show "Wybrano: 3".
QString zlec_wybrano(std::size_t n, const QString &brak)
{
    return n == 0 ? brak : QStringLiteral("Wybrano: ") + QString::number(n);
}

} // namespace

TOPobieranieDDD_Zlec::TOPobieranieDDD_Zlec(QWidget *parent)
    : TOPobieranieDDD_Zlec({}, parent)
{}

// An empty clock, as the other constructor passes, is replaced by velmo::now. That has to happen
// before the first Teraz() call below, because calling an empty std::function throws.
TOPobieranieDDD_Zlec::TOPobieranieDDD_Zlec(std::function<TDateTime()> teraz, QWidget *parent)
    : QDialog(parent)
    , Teraz(std::move(teraz))
{
    setObjectName(QStringLiteral("TOPobieranieDDD_Zlec"));
    setWindowTitle(QStringLiteral("Nowe zlecenie pobierania plików DDD"));
    if (!Teraz)
        Teraz = [] {
            return velmo::now();
        };
    // An empty result means "keep what was there" to ePojazdClick(), so a picker that does not
    // exist is treated like a cancelled one.
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, obecne,
                                           [] { OWyborPojazdow2->exec(); });
    };
    // The optional separates a cancelled picker (nullopt) from one confirmed with nothing marked
    // (an empty list), which eKierClick() treats differently.
    WybierzKierowcow = []() -> std::optional<std::vector<std::int32_t>> {
        TOWyborZBazyXMLPojedynczy *w = OWyborZBazyXMLPojedynczy;
        if (!w)
            return std::nullopt;
        w->WypelnijKierowcami();
        w->UstawWieleZaznaczen(true);
        // The picker is a shared object, so marks from an earlier use are cleared before it opens.
        // The drivers already chosen in this dialog are not passed in either.
        w->WyczyscZaznaczone();
        // several mode: result 1 with the marked entries
        if (w->ShowModal() != 1)
            return std::nullopt;
        return w->Zaznaczone();
    };
    // The date edits are created in here, so the default dates can be set only afterwards.
    zbuduj();
    // the period ends yesterday and starts a week ago
    const QDate dzis = velmo::toQDateTime(Teraz()).date();
    // Both ends count from today: on 2026-12-28 the period runs from 12-21 to 12-27, seven days
    // with both ends included.
    OkresDo->setDate(dzis.addDays(-1));
    OkresOd->setDate(dzis.addDays(-7));
    Robocze::UstawGradientyFormy(this);
}

// Creates the controls, lays them out and connects them; it runs once, from the constructor.
// States that depend on the family or the chosen period are left to FormShow().
void TOPobieranieDDD_Zlec::zbuduj()
{
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);

    auto *wybor = new QGridLayout;
    wybor->setHorizontalSpacing(8);
    lPojazd = new QLabel(QStringLiteral("Pojazdy:"), this);
    ePojazd = zlec_edit(this, "ePojazd", QStringLiteral("Wybierz pojazdy"), 0);
    lKier = new QLabel(QStringLiteral("Kierowcy:"), this);
    eKier = zlec_edit(this, "eKier", QStringLiteral("Wybierz kierowców"), 0);
    // These edits work as buttons: typing is blocked and, as QLineEdit has no clicked signal, the
    // dialog filters their events to catch the mouse.
    for (QLineEdit *e : {ePojazd, eKier}) {
        e->setReadOnly(true);
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
    }
    wybor->addWidget(lPojazd, 0, 0);
    wybor->addWidget(ePojazd, 0, 1);
    wybor->addWidget(lKier, 1, 0);
    wybor->addWidget(eKier, 1, 1);
    lay->addLayout(wybor);

    gbOkres = new QGroupBox(QStringLiteral("Okres pobierania: "), this);
    auto *lo = new QGridLayout(gbOkres);
    lo->setHorizontalSpacing(6);
    // The five period buttons share gbOkres as parent, which makes them exclude one another. The
    // protocol buttons have a parent of their own, so a choice there does not clear the period.
    cbOkresTest = zlec_radio(gbOkres, "cbOkresTest", QStringLiteral("Test transmisji"));
    cbOkresJedenRaz = zlec_radio(gbOkres, "cbOkresJedenRaz",
                                 QStringLiteral("Jednokrotnie (pobierz całość)"));
    cbOkresOkres = zlec_radio(gbOkres, "cbOkresOkres", QStringLiteral("Jednokrotnie okres:"));
    OkresOd = zlec_data(gbOkres, "OkresOd");
    OkresDo = zlec_data(gbOkres, "OkresDo");
    cbOkresJedenRazOdOstatniego = zlec_radio(gbOkres, "cbOkresJedenRazOdOstatniego",
                                             QStringLiteral("Jednokrotnie od ostatniego pobrania"));
    cbOkresPeriod = zlec_radio(gbOkres, "cbOkresPeriod", QStringLiteral("Co "));
    eIlDni = zlec_edit(gbOkres, "eIlDni", QStringLiteral("7"), 44);
    lIlDni = new QLabel(QStringLiteral("dni (od ostatniego pobrania)"), gbOkres);
    lIlDni->setObjectName(QStringLiteral("lIlDni"));
    cbDzienAkt = zlec_check(gbOkres, "cbDzienAkt", QStringLiteral("Zezwól na dzień bieżący"));
    // setChecked() does not emit clicked, so OkresClick() is not triggered here; FormShow() calls
    // it to bring the days edit in line.
    cbOkresOkres->setChecked(true);

    lo->addWidget(cbOkresTest, 0, 0, 1, 4);
    lo->addWidget(cbOkresJedenRaz, 1, 0, 1, 4);
    auto *okres = new QHBoxLayout;
    okres->addWidget(cbOkresOkres);
    okres->addWidget(OkresOd);
    okres->addWidget(new QLabel(QStringLiteral("–"), gbOkres));
    okres->addWidget(OkresDo);
    okres->addStretch(1);
    lo->addLayout(okres, 2, 0, 1, 4);
    auto *dzien = new QHBoxLayout;
    dzien->addSpacing(22);
    dzien->addWidget(cbDzienAkt);
    dzien->addStretch(1);
    lo->addLayout(dzien, 3, 0, 1, 4);
    lo->addWidget(cbOkresJedenRazOdOstatniego, 4, 0, 1, 4);
    auto *co = new QHBoxLayout;
    co->addWidget(cbOkresPeriod);
    co->addWidget(eIlDni);
    co->addWidget(lIlDni);
    co->addStretch(1);
    lo->addLayout(co, 5, 0, 1, 4);
    lay->addWidget(gbOkres);

    auto *powtorz = new QHBoxLayout;
    powtorz->addWidget(new QLabel(QStringLiteral("W razie niepowodzenia powtórz: "), this));
    eRetrans = zlec_edit(this, "eRetrans", QStringLiteral("3"), 44);
    powtorz->addWidget(eRetrans);
    powtorz->addWidget(new QLabel(QStringLiteral("razy"), this));
    powtorz->addStretch(1);
    lay->addLayout(powtorz);

    cbACCon = zlec_check(this, "cbACCon", QStringLiteral("Pobieraj tylko gdy stacyjka włączona"));
    cbAccOff
            = zlec_check(this, "cbAccOff", QStringLiteral("Pobieraj tylko gdy stacyjka wyłączona"));
    cbKierLog = zlec_check(this, "cbKierLog",
                           QStringLiteral("Pobieraj tylko gdy kierowca zalogowany"));
    // Unlike radio buttons, these can all be ticked at once; Button2Click() resolves the clash
    // between the first two.
    for (QCheckBox *c : {cbACCon, cbAccOff, cbKierLog})
        lay->addWidget(c);

    gbProtokol = new QGroupBox(QStringLiteral("Protokół: "), this);
    auto *lp = new QHBoxLayout(gbProtokol);
    cbT1 = zlec_radio(gbProtokol, "cbT1", QStringLiteral("T1 (domyślny) "));
    cbT0 = zlec_radio(gbProtokol, "cbT0", QStringLiteral("T0"));
    cbTLast = zlec_radio(gbProtokol, "cbTLast", QStringLiteral("Ostatnio wybrany"));
    // The default protocol choice, which Parametry() reports as -1.
    cbTLast->setChecked(true);
    lp->addWidget(cbT1);
    lp->addWidget(cbT0);
    lp->addWidget(cbTLast);
    lp->addStretch(1);
    lay->addWidget(gbProtokol);

    lay->addStretch(1);
    Button2 = velmo::dialogButton(QStringLiteral("Zleć"), this, true);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    lay->addLayout(velmo::buttonRow({Button2, Button1}));

    for (QRadioButton *r :
         {cbOkresTest, cbOkresJedenRaz, cbOkresOkres, cbOkresJedenRazOdOstatniego, cbOkresPeriod})
        connect(r, &QRadioButton::clicked, this, &TOPobieranieDDD_Zlec::OkresClick);
    // editingFinished comes when the field loses focus or Enter is pressed, so a date is corrected
    // once it is complete and not while it is being typed.
    connect(OkresDo, &QDateEdit::editingFinished, this, &TOPobieranieDDD_Zlec::OkresDoExit);
    connect(Button2, &QPushButton::clicked, this, &TOPobieranieDDD_Zlec::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TOPobieranieDDD_Zlec::Button1Click);
    setMinimumWidth(430);
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They are skipped so that FormShow() does not run again in the middle of an edit.
void TOPobieranieDDD_Zlec::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Opens a picker on release of the left button over one of the two edits. The enabled check is
// needed because a filter sees events before the widget can ignore them; it keeps eKier inert for
// family 1. The event is then passed on and not swallowed.
bool TOPobieranieDDD_Zlec::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (o == ePojazd && ePojazd->isEnabled())
            ePojazdClick();
        else if (o == eKier && eKier->isEnabled())
            eKierClick();
    }
    return QDialog::eventFilter(o, e);
}

// Prepares the dialog for one showing. Zatwierdzone is cleared so that a confirmation from an
// earlier showing does not count for this one. The text of eKier stays as it is; eKierClick()
// updates it.
void TOPobieranieDDD_Zlec::FormShow()
{
    const bool kierowcy = Rodzina == 2;
    setWindowTitle(kierowcy ? QStringLiteral("Pobranie danych kierowców")
                            : QStringLiteral("Pobranie danych tachografu"));
    eKier->setEnabled(kierowcy);
    lKier->setEnabled(kierowcy);
    Zatwierdzone = false;
    OkresClick();
    pokazPojazdy();
}

void TOPobieranieDDD_Zlec::OkresClick()
{
    const bool co = cbOkresPeriod->isChecked();
    eIlDni->setEnabled(co);
    lIlDni->setEnabled(co);
}

void TOPobieranieDDD_Zlec::pokazPojazdy()
{
    ePojazd->setText(zlec_wybrano(Pojazdy.size(), QStringLiteral("Wybierz pojazdy")));
}

// An empty choice leaves the previous vehicles in place, so this field cannot be used to clear the
// list.
void TOPobieranieDDD_Zlec::ePojazdClick()
{
    if (!WybierzPojazdy)
        return;
    std::vector<std::int32_t> wybrane = WybierzPojazdy(Pojazdy);
    if (wybrane.empty())
        return;
    Pojazdy = std::move(wybrane);
    pokazPojazdy();
}

// Cancelling keeps the previous drivers, while confirming with none marked empties the list and
// brings the prompt back.
void TOPobieranieDDD_Zlec::eKierClick()
{
    if (!WybierzKierowcow)
        return;
    std::optional<std::vector<std::int32_t>> wybrani = WybierzKierowcow();
    if (!wybrani)
        return;
    Kierowcy = std::move(*wybrani);
    eKier->setText(zlec_wybrano(Kierowcy.size(), QStringLiteral("Wybierz kierowców")));
}

// Asks the clock on each call, so a dialog left open over midnight moves on to the new day.
QDate TOPobieranieDDD_Zlec::wczoraj() const
{
    return velmo::toQDateTime(Teraz()).date().addDays(-1);
}

// Without cbDzienAkt the end date is capped at yesterday: on 2026-12-28, entering 12-28 or later
// gives 12-27. The start date is not touched.
void TOPobieranieDDD_Zlec::OkresDoExit()
{
    if (!cbDzienAkt->isChecked() && OkresDo->date() > wczoraj())
        OkresDo->setDate(wczoraj());
}

// Puts the choices into a consistent state and closes the dialog. The order matters to the caller:
// Rodzina, the check boxes and the end date are final before accept() ends the modal loop and
// Parametry() can be read.
void TOPobieranieDDD_Zlec::Button2Click()
{
    Zatwierdzone = true;
    // A transmission test is ordered as family 1 even when the dialog was opened for drivers.
    // Rodzina keeps that value, so a caller that reuses the dialog has to set it again.
    if (cbOkresTest->isChecked())
        Rodzina = 1;
    // With both ignition conditions ticked, the one for ignition on wins.
    if (cbACCon->isChecked())
        cbAccOff->setChecked(false);
    // Repeats the cap of OkresDoExit(), because cbDzienAkt may have been cleared after the date
    // was entered. Other period kinds leave the date alone.
    if (cbOkresOkres->isChecked() && !cbDzienAkt->isChecked() && OkresDo->date() > wczoraj())
        OkresDo->setDate(wczoraj());
    accept();
}

void TOPobieranieDDD_Zlec::Button1Click()
{
    reject();
}

// Reads the controls without changing them, so it can be called repeatedly. Lists, dates and days
// are copied whatever the kind of job, and p.Rodzaj tells the receiver which of them matter.
TParametryZleceniaDDD TOPobieranieDDD_Zlec::Parametry() const
{
    TParametryZleceniaDDD p;
    p.Rodzina = Rodzina;
    p.Pojazdy = Pojazdy;
    p.Kierowcy = Kierowcy;
    using Z = TRekZadanieDDD;
    if (cbOkresTest->isChecked())
        p.Rodzaj = Z::RodzajTest;
    else if (cbOkresJedenRaz->isChecked())
        p.Rodzaj = Z::RodzajJednokrotnie;
    else if (cbOkresPeriod->isChecked())
        p.Rodzaj = Z::RodzajOkresowo;
    else if (cbOkresOkres->isChecked())
        p.Rodzaj = Z::RodzajOkres;
    else if (cbOkresJedenRazOdOstatniego->isChecked())
        p.Rodzaj = Z::RodzajOdOstatniego;
    else
        p.Rodzaj = 0;
    // The days and the number of repeats go out as typed text; they are neither parsed nor
    // range-checked in this dialog.
    p.Dni = eIlDni->text();
    p.Powtorzenia = eRetrans->text();
    p.OkresOd = velmo::fromQDate(OkresOd->date());
    p.OkresDo = velmo::fromQDate(OkresDo->date());
    p.TylkoStacyjkaWl = cbACCon->isChecked();
    p.TylkoStacyjkaWyl = cbAccOff->isChecked();
    p.TylkoZKierowca = cbKierLog->isChecked();
    // T0 gives 0, T1 gives 1 and "Ostatnio wybrany" gives -1.
    p.Protokol = cbT0->isChecked() ? 0 : cbT1->isChecked() ? 1 : -1;
    return p;
}
