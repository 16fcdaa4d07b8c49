/*
 * Registers the pictures of the download console, its new job dialog and a mock tray strip, built
 * from fixed data so that repeated runs look alike. registerPobieranieDDDShots() hands over one
 * factory lambda per picture, and the widgets are built inside those lambdas, not at registration.
 * konsolaShotu() saves options, wires a console to stub services and a scripted reader, fills it
 * with jobs and then refreshes it. The console's time comes from g_zegar, which has to be back at
 * kTeraz before that refresh.
 */
#include "tacho/ui/PobieranieDDDShots.h"

#include "platform/ScriptedCardReader.h"
#include "platform/ui/Shots.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDDOpcje.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ui/PobieranieDDD.h"
#include "tacho/ui/PobieranieDDDOpcje.h"
#include "tacho/ui/PobieranieDDD_Zlec.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace velmo {

namespace {

// Monday 2026-12-28, 10:42, a dispatcher's morning
constexpr TDateTime kTeraz = 46384 + 10.7 / 24;
// One minute as a fraction of a day, the unit TDateTime counts in: 25 * kMin before 10:42 is
// 10:17.
constexpr double kMin = 1.0 / 1440;

// The console's clock: the morning above, moved back only while past downloads are recorded.
TDateTime g_zegar = kTeraz;

// Serves both the console's NazwaKierowcy callback and the recorded downloads. ZapiszPobranie() is
// handed a name, not an id, so both uses have to spell a driver the same way. Ids without a case,
// such as 16 in kier2, get the default name.
QString nazwaKierowcyShotu(std::int32_t id)
{
    switch (id) {
    case 11:
        return QStringLiteral("Nowak Jan");
    case 12:
        return QStringLiteral("Wiśniewski Paweł");
    case 13:
        return QStringLiteral("Zieliński Marek");
    case 14:
        return QStringLiteral("Lewandowska Anna");
    case 15:
        return QStringLiteral("Kamiński Tomasz");
    default:
        return QStringLiteral("Dąbrowski Piotr");
    }
}

using Z = TRekZadanieDDD;

// The options of a desk that watches its periods: every highlight on.
void zapiszOpcjeShotu()
{
    TRekOpcjeDDD o;
    // Has to equal the reader name konsolaShotu() gives its ScriptedCardReader.
    o.Czytnik = QStringLiteral("Virtual PCD 00 00");
    // The vehicle jobs are dated around these numbers: 28 less the 5 of DniPrzedUst is 23, and
    // ages below 23, between 23 and 28 and above 28 days all occur.
    o.OkresUstawPojazd = 28;
    o.OkresUstawKierowca = 28;
    o.WyrKolPrzedUst = o.WyrKolPoUst = o.WyrKolPoOkr = true;
    o.DniPrzedUst = 5;
    OpcjeDDD::ZapiszOpcje(o);
}

// The console is created without a parent, so no parent widget will delete it. The options are
// saved first, so that they are in place by the time it is constructed.
TOPobieranieDDD *konsolaShotu()
{
    zapiszOpcjeShotu();
    auto reader = std::make_unique<ScriptedCardReader>();
    reader->setReaders({QStringLiteral("Virtual PCD 00 00")});
    TUslugiKonsoliDDD u;
    // More than one picture is made through this function, so the clock is set on each call
    // instead of trusting what the last one left.
    g_zegar = kTeraz;
    // Reads the variable at the time of the call, not a copy, which is what lets the loop below
    // shift the console's time.
    u.Teraz = [] {
        return g_zegar;
    };
    // no server, no tracking service: the jobs below are the whole picture
    u.StanPojazdu = [](std::int32_t) -> const TStanPojazdu * {
        return nullptr;
    };
    u.WlaczOdpytywanie = [] {
    };
    u.KierowcyWPojezdzie = [](std::int32_t, std::int32_t &a, std::int32_t &b) {
        a = b = 0;
        return 0;
    };
    u.NazwaKierowcy = [](std::int32_t, std::int32_t id) {
        return nazwaKierowcyShotu(id);
    };
    auto *w = new TOPobieranieDDD(nullptr, std::make_unique<TODDD_SMC>(std::move(reader)),
                                  std::move(u), false);
    // Stopped before the first job is added, so that a tick does not alter the staged states.
    w->Timer1.stop();
    TKonsolaDDD &k = w->Konsola();
    int kolejnosc = 0;
    // Adds a job with common defaults and returns it for changes per row. The id drives several
    // values: SN is 10230 + id, CzasStanu lies 2 + 3 * id minutes back (5 for id 1, 44 for id 14)
    // and Stacyjka is false for 3, 6, 9 and 12. The returned references must survive later
    // additions, because kier is still written after kier2 has been added.
    auto dodaj = [&](std::int32_t id, const QString &nazwa, int rodzaj, std::int32_t dane) -> Z & {
        auto z = std::make_unique<Z>();
        z->IdPojazdu = id;
        z->SN = 10230 + id;
        z->NazwaPojazdu = nazwa;
        z->Rodzaj = rodzaj;
        z->Maska = RamkiDDD::MaskaZadania(dane);
        z->Dni = 7;
        z->LimitProb = 3;
        z->Protokol = 1;
        z->Kod = 255;
        // Counts up from 0 in call order, so moving one of the blocks below renumbers the jobs
        // around it.
        z->Kolejnosc = kolejnosc++;
        z->Utworzone = kTeraz - 2;
        z->CzasStanu = kTeraz - (2 + 3 * id) * kMin;
        z->Stacyjka = id % 3 != 0;
        return *k.Zadania().dodaj(std::move(z));
    };
    const std::int32_t pojazd = 0x1F;
    const std::int32_t karta = RamkiDDD::BitKartaSlot1;

    Z &czeka = dodaj(1, QStringLiteral("WZ 4521K Scania"), Z::RodzajOkresowo, pojazd);
    czeka.Kier1 = QStringLiteral("Nowak Jan");
    czeka.OstatniePobranie = kTeraz - 3.2;

    Z &uwierz = dodaj(2, QStringLiteral("PO 7734C Volvo"), Z::RodzajJednokrotnie, pojazd);
    uwierz.Aktywne = true;
    uwierz.Faza = Z::FazaUwierzytelnianie;
    uwierz.Licznik = 14;
    uwierz.Proby = 1;
    uwierz.Kier1 = QStringLiteral("Wiśniewski Paweł");

    Z &trans = dodaj(3, QStringLiteral("KR 1180M DAF"), Z::RodzajOkres, pojazd);
    trans.Aktywne = true;
    trans.Faza = Z::FazaTransmisja;
    trans.Licznik = 184532;
    trans.Proby = 1;
    trans.Kier1 = QStringLiteral("Zieliński Marek");
    trans.Kier2 = QStringLiteral("Lewandowska Anna");

    Z &test = dodaj(4, QStringLiteral("GD 2290E MAN"), Z::RodzajTest, 0x03);
    test.Wynik = Z::WynikKoniec;
    test.Kod = RamkiDDD::KodTestOK;

    Z &test2 = dodaj(5, QStringLiteral("SZ 4410B Iveco"), Z::RodzajTest, 0x03);
    test2.Aktywne = true;
    test2.Faza = Z::FazaUwierzytelnianie;

    Z &timeout = dodaj(6, QStringLiteral("WR 6618P Iveco"), Z::RodzajJednokrotnie, pojazd);
    timeout.Wynik = Z::WynikTimeout;
    timeout.Proby = 1;
    timeout.Przerwa = 0;
    timeout.Kier1 = QStringLiteral("Kamiński Tomasz");

    Z &blad = dodaj(7, QStringLiteral("LU 0412T Renault"), Z::RodzajOdOstatniego, pojazd);
    blad.Wynik = Z::WynikKarta;
    blad.Proby = 2;
    blad.Przerwa = 27;

    Z &ok = dodaj(8, QStringLiteral("SK 9981A Mercedes"), Z::RodzajJednokrotnie, pojazd);
    ok.Wynik = Z::WynikKoniec;
    ok.Kod = 0;
    ok.Proby = 1;
    ok.OstatniePobranie = kTeraz - 25 * kMin;
    // Parts of this name repeat the job's own values: 10238 is 10230 + 8, and 20261228_1017 is its
    // OstatniePobranie, 25 minutes before 10:42.
    ok.PlikSerwera = QStringLiteral("10238_8_M_20261228_1017_SK9981A_WDB9634031L123456.DDD");

    Z &kod = dodaj(9, QStringLiteral("OP 2205M Volvo"), Z::RodzajJednokrotnie, pojazd);
    kod.Wynik = Z::WynikKoniec;
    kod.Kod = 15;
    kod.Proby = 3;

    Z &poUst = dodaj(10, QStringLiteral("BI 3307C Scania"), Z::RodzajOkresowo, pojazd);
    poUst.Dni = 14;
    // 32.4 days is past both the job's own 14 and the 28 in the options.
    poUst.OstatniePobranie = kTeraz - 32.4;
    poUst.TylkoStacyjkaWyl = true;

    Z &poOkr = dodaj(11, QStringLiteral("OP 5120K DAF"), Z::RodzajOkresowo, pojazd);
    // Past the 7 days set by dodaj, by 3.1, yet still well short of 28.
    poOkr.OstatniePobranie = kTeraz - 10.1;

    Z &blisko = dodaj(12, QStringLiteral("EL 8843F MAN"), Z::RodzajOkresowo, pojazd);
    blisko.Dni = 30;
    // 3.7 days short of 28, so within the 5 of DniPrzedUst, while the job's own 30 days have not
    // run out.
    blisko.OstatniePobranie = kTeraz - 24.3;

    Z &kier = dodaj(13, QStringLiteral("WZ 4521K Scania"), Z::RodzajOkresowo, karta);
    // The card jobs belong to vehicles already listed, so the id and SN from dodaj are
    // overwritten. The 13 lives on in CzasStanu, 41 minutes back, and in Stacyjka.
    kier.IdPojazdu = 1;
    kier.SN = 10231;
    kier.TylkoStacyjkaWl = true;
    kier.TylkoZKierowca = true;
    kier.Kier1 = QStringLiteral("Nowak Jan");
    kier.OstatniePobranie = kTeraz - 5.1;

    // a second periodic card job, for the drivers of the long runs
    Z &kier2 = dodaj(14, QStringLiteral("PO 7734C Volvo"), Z::RodzajOkresowo, karta);
    kier2.IdPojazdu = 2;
    kier2.SN = 10232;
    kier2.Dni = 30;
    kier2.Kier1 = QStringLiteral("Wiśniewski Paweł");
    kier2.OstatniePobranie = kTeraz - 1.2;
    // The ages recorded below fall on both sides of these periods: with 14 days here, driver 11 is
    // at 2 and 12 at 16; with 30 in kier2, driver 13 is at 24, 14 at 31 and 15 at 6. Driver 16
    // gets no recorded download.
    kier.Dni = 14;
    kier.Kierowcy[0] = 11;
    kier.Kierowcy[1] = 12;
    kier2.Kierowcy[0] = 13;
    kier2.Kierowcy[1] = 14;
    kier2.Kierowcy[2] = 15;
    kier2.Kierowcy[3] = 16;
    // the drivers' past card downloads, as the finished jobs recorded them
    for (const auto &[id, dni] :
         std::vector<std::pair<int, int>>{{11, 2}, {12, 16}, {13, 24}, {14, 31}, {15, 6}}) {
        // ZapiszPobranie() takes no date, so the age of a download is staged by moving the clock
        // back first.
        g_zegar = kTeraz - dni;
        k.ZapiszPobranie(0, QStringLiteral("Kierowca1"), nazwaKierowcyShotu(id));
    }
    // Back to the morning before the lists are built and the view refreshed; otherwise ages would
    // be counted from 6 days ago, the last value of the loop.
    g_zegar = kTeraz;
    k.BudujIndeks();
    k.BudujListeKierowcow();
    w->Odswiez();
    w->resize(1700, 460);
    return w;
}

// A strip of the desktop's notification area with the program's icon and its menu open above
// it, the way the "DDD" mode sits on a desktop with a tray.
class TZasobnikShot : public QWidget
{
public:
    TZasobnikShot()
    {
        setFixedSize(360, 170);
        m_menu = new QMenu(this);
        // Makes the popup an ordinary child, so it is painted as part of this widget instead of
        // opening as a window of its own.
        m_menu->setWindowFlags(Qt::Widget);
        m_menu->addAction(QStringLiteral("Pokaż okno pobierania"));
        m_menu->addSeparator();
        m_menu->addAction(QStringLiteral("Zakończ"));
        m_menu->setActiveAction(m_menu->actions().front());
        // Sized before the move, because the position is worked out from the menu's width and
        // height.
        m_menu->adjustSize();
        m_menu->move(width() - m_menu->width() - 40, height() - kPasek - m_menu->height() - 4);
        m_menu->show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient pulpit(0, 0, 0, height());
        pulpit.setColorAt(0, QColor(58, 110, 165));
        pulpit.setColorAt(1, QColor(34, 72, 118));
        p.fillRect(rect(), pulpit);
        const QRect pasek(0, height() - kPasek, width(), kPasek);
        QLinearGradient g(pasek.topLeft(), pasek.bottomLeft());
        g.setColorAt(0, QColor(236, 239, 243));
        g.setColorAt(1, QColor(214, 219, 226));
        p.fillRect(pasek, g);
        p.setPen(QColor(170, 178, 190));
        p.drawLine(pasek.topLeft(), pasek.topRight());
        // the tray: the program's icon under the menu, the clock at the right
        const QIcon ikona = QApplication::windowIcon().isNull()
                                    ? QIcon(QStringLiteral(":/icons/velmo.svg"))
                                    : QApplication::windowIcon();
        // With a width of 360 the icon starts at 296 and its highlight spans 292 to 318, just
        // inside the menu's right edge at 320.
        const int x = width() - 40 - 24;
        p.fillRect(QRect(x - 4, pasek.top() + 3, 26, kPasek - 6), QColor(200, 214, 232));
        ikona.paint(&p, QRect(x, pasek.top() + 6, 18, 18));
        p.setPen(QColor(40, 44, 52));
        // A literal for the time held in kTeraz; the two have to be changed together.
        p.drawText(QRect(width() - 36, pasek.top(), 34, kPasek), Qt::AlignCenter,
                   QStringLiteral("10:42"));
    }

private:
    static constexpr int kPasek = 30;
    QMenu *m_menu = nullptr;
};

// Sets the fields a caller would set and leaves the title, enabled states and vehicle count to
// FormShow(), which runs when the dialog is shown. The fixed clock makes the default period
// 2026-12-21 to 2026-12-27.
TOPobieranieDDD_Zlec *dialogShotu(int rodzina)
{
    auto *d = new TOPobieranieDDD_Zlec([] { return kTeraz; }, nullptr);
    d->Rodzina = rodzina;
    if (rodzina == 1) {
        d->Pojazdy = {1, 2, 3, 10};
        d->cbOkresPeriod->setChecked(true);
        d->eIlDni->setText(QStringLiteral("14"));
        d->cbAccOff->setChecked(true);
    } else {
        d->Pojazdy = {1, 6};
        d->Kierowcy = {11, 12, 17};
        // FormShow() does not rewrite this text, so it is set by hand and has to match the size of
        // Kierowcy.
        d->eKier->setText(QStringLiteral("Wybrano: 3"));
        d->cbACCon->setChecked(true);
        d->cbKierLog->setChecked(true);
        d->cbT1->setChecked(true);
    }
    return d;
}

} // namespace

void registerPobieranieDDDShots()
{
    registerShot(QStringLiteral("TOPobieranieDDD"), [] {
        // The row is selected after konsolaShotu() has refreshed the view, when the rows are there
        // to select.
        TOPobieranieDDD *w = konsolaShotu();
        // a few rows selected, as a dispatcher about to order them again
        w->Ekran->selectRow(5);
        return w;
    });
    registerShot(QStringLiteral("TOPobieranieDDD_ListaKierowcow"), [] {
        TOPobieranieDDD *w = konsolaShotu();
        w->PageControl1->setCurrentIndex(1);
        return w;
    });
    registerShot(QStringLiteral("TOPobieranieDDD_Zlec_Tacho"), [] { return dialogShotu(1); });
    registerShot(QStringLiteral("TOPobieranieDDD_Zlec_Kierowcy"), [] { return dialogShotu(2); });
    registerShot(QStringLiteral("TOPobieranieDDD_Zasobnik"), [] { return new TZasobnikShot; });
}

} // namespace velmo
