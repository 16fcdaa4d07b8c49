/*
 * Builds five dialogs filled with sample data and registers each one as a shot under its class
 * name. The helpers are tied together by names and ids: the route's points, the areas and the
 * sub-licence entries refer to one another by the texts in `kMiejsca` and the ids given out in
 * `sublicencje`, so a change in one has to be carried to the others. Each builder returns a widget
 * made with `new` and keeps no pointer to it. Records that a dialog refers to live on the heap
 * until its `destroyed` signal, and what was needed only for filling is deleted before the return.
 * The road and the map tiles come from the functions handed in, and the editor is also built when
 * they are not set.
 */
#include "planning/ui/Zlec24_EdTrasaShots.h"

#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "orders/Zlec24_KalTydz.h"
#include "planning/ui/Zlec24_EdSubl.h"
#include "planning/ui/Zlec24_EdSubl_Add.h"
#include "planning/ui/Zlec24_EdTrasa.h"
#include "planning/ui/Zlec24_EdTrasa_ZmianaCzasP.h"
#include "planning/ui/Zlec24_TrasaParamPunkt.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzCzas.h"
#include "tables/BXML_Korytarze.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <memory>

namespace velmo {

namespace {

// One minute as a fraction of a day, the unit the route's times are kept in: 6 * 60 minutes times
// this is 0.25, that is 06:00.
constexpr double kMin = 1.0 / 1440;

// One row gives both a route point and an area, joined only by the name. The times are whole
// minutes here and become fractions of a day in `nowaTrasa`.
struct Miejsce
{
    const char *nazwa;
    double szer, dl;
    int przyjazd, wyjazd; // minutes of the day, -1 none
    bool stop;
    const char *opis;
};

// A day's round from the Łódź depot through three customers, back over Koluszki.
const Miejsce kMiejsca[] = {
        {"Baza Łódź", 51.7592, 19.4560, -1, 6 * 60, false, ""},
        {"Hurtownia Stryków", 51.9008, 19.6040, 6 * 60 + 40, 7 * 60 + 30, false, "rampa 3"},
        {"Market Łowicz", 52.1066, 19.9447, 8 * 60 + 35, 10 * 60, true, "rozładunek palet"},
        {"Magazyn Skierniewice", 51.9547, 20.1584, 10 * 60 + 45, 11 * 60 + 30, false, ""},
        {"Baza Łódź", 51.7592, 19.4560, 13 * 60 + 20, -1, false, ""},
};

std::vector<TRekSublicencja> sublicencje()
{
    std::vector<TRekSublicencja> l = TZlec24KalTydz::ListaSublicencji(12, nullptr);
    const char *const nazwy[][2] = {{"spedycja", "Spedycja Północ sp. z o.o."},
                                    {"market", "Sieć Market - centrala"},
                                    {"hurt", ""}};
    // The ids run 201, 202, 203 in the order of the rows. `nowaTrasa` and `listaSublicencji` use
    // 201 and 203 as literals, so a row put in front would shift them to other sub-licences.
    std::int32_t id = 201;
    for (const auto &n : nazwy) {
        TRekSublicencja s;
        s.ID = id++;
        s.NAZWA = QString::fromUtf8(n[0]);
        s.OP = QString::fromUtf8(n[1]);
        l.push_back(s);
    }
    return l;
}

// The caller owns the returned route and has to delete it after the last dialog that refers to it.
TRekBXML_Zlec24_Trasa *nowaTrasa()
{
    auto *t = new TRekBXML_Zlec24_Trasa;
    t->NAZWA = QStringLiteral("Łódź - Łowicz - Skierniewice");
    for (const Miejsce &m : kMiejsca) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QString::fromUtf8(m.nazwa);
        // The marker -1 is stored unscaled, because -1 * kMin would no longer equal it. An arrival
        // of 6 * 60 + 40 = 400 minutes becomes about 0.278, which is 06:40.
        p.D_PB = m.przyjazd >= 0 ? m.przyjazd * kMin : -1;
        p.D_PC = m.wyjazd >= 0 ? m.wyjazd * kMin : -1;
        p.I_PD = m.stop;
        p.S_PF = QString::fromUtf8(m.opis);
        t->Punkty.push_back(p);
    }
    t->Sublicencje = {{201, QStringLiteral("Market Łowicz")}, {12, QStringLiteral("Baza Łódź")}};
    return t;
}

// The five rows of `kMiejsca` give four areas with ids 1 to 4, since the depot both opens and
// closes the round. The two places beside the route then take 5 and 6.
std::shared_ptr<TOBXML_Obszary> obszary()
{
    auto tabela = std::make_shared<TOBXML_Obszary>();
    std::int32_t id = 1;
    for (const Miejsce &m : kMiejsca) {
        // A repeated name is skipped before `id` is advanced, so the ids stay consecutive.
        if (tabela->ObszarWgNazwy(QString::fromUtf8(m.nazwa)))
            continue;
        auto o = std::make_unique<TRekObszary>();
        o->ID = id++;
        o->IDSRV = 9000 + o->ID;
        o->L1 = 1;
        o->NZ = QString::fromUtf8(m.nazwa);
        // about 1.2 km by 1.2 km
        o->X1 = m.dl - 0.009;
        // The half-width in degrees is larger than the half-height because a degree of longitude
        // is shorter than one of latitude here, about 0.6 of it at 52 degrees north.
        o->X2 = m.dl + 0.009;
        o->Y1 = m.szer - 0.0055;
        o->Y2 = m.szer + 0.0055;
        // The outline is in millionths of a degree, longitude first, going round from the
        // south-west corner. The depot's western edge is 19.456 - 0.009 = 19.447, so about
        // 19447000. The last corner does not repeat the first.
        o->WW = {{std::int32_t(o->X1 * 1e6), std::int32_t(o->Y1 * 1e6)},
                 {std::int32_t(o->X2 * 1e6), std::int32_t(o->Y1 * 1e6)},
                 {std::int32_t(o->X2 * 1e6), std::int32_t(o->Y2 * 1e6)},
                 {std::int32_t(o->X1 * 1e6), std::int32_t(o->Y2 * 1e6)}};
        o->KL = m.stop ? kolorRGB(40, 90, 220) : kolorRGB(30, 150, 60);
        o->K1 = QStringLiteral("Klienci");
        tabela->Dodaj(std::move(o));
    }
    // two places beside the route that could be added to it, large enough to show on the map
    const struct
    {
        const char *nazwa;
        double szer, dl;
        TColor kolor;
    } obok[] = {{"Parking Głowno", 51.9640, 19.7160, kolorRGB(230, 140, 0)},
                {"Stacja paliw Rawa", 51.7640, 20.2530, kolorRGB(150, 60, 190)}};
    for (const auto &m : obok) {
        auto o = std::make_unique<TRekObszary>();
        o->ID = id++;
        o->NZ = QString::fromUtf8(m.nazwa);
        o->X1 = m.dl - 0.035;
        o->X2 = m.dl + 0.035;
        o->Y1 = m.szer - 0.02;
        o->Y2 = m.szer + 0.02;
        // The corners lie on the middles of the rectangle's sides, in the order west, south, east,
        // north, so these two show as diamonds while the route's own areas are rectangles.
        o->WW = {{std::int32_t(o->X1 * 1e6), std::int32_t(m.szer * 1e6)},
                 {std::int32_t(m.dl * 1e6), std::int32_t(o->Y1 * 1e6)},
                 {std::int32_t(o->X2 * 1e6), std::int32_t(m.szer * 1e6)},
                 {std::int32_t(m.dl * 1e6), std::int32_t(o->Y2 * 1e6)}};
        o->KL = m.kolor;
        tabela->Dodaj(std::move(o));
    }
    tabela->Sortuj();
    return tabela;
}

// The corridor the route keeps to, in the table folder the editor reads its name from.
std::int32_t korytarz()
{
    TOBXML_Korytarze k;
    // The saved table is read first and the record added only when id 512 is missing, so repeated
    // runs do not pile up copies. A failed save gives -1, which the route then carries as its
    // corridor id.
    k.Wczytaj();
    if (!k.KorytarzWgId(512)) {
        auto r = k.NowyRekord();
        r->XID = 512;
        r->NAZWA = QStringLiteral("Łódź - Łowicz - Skierniewice");
        // Longitude and latitude in millionths of a degree: the depot and Skierniewice from
        // `kMiejsca`.
        r->Trasa = {{19456000, 51759200}, {20158400, 51954700}};
        k.Dodaj(std::move(r));
        k.Sortuj();
        if (!k.Zapisz())
            return -1;
    }
    return 512;
}

QWidget *edytor(const TUslugiZdjecTrasy &u)
{
    TRekBXML_Zlec24_Trasa *t = nowaTrasa();
    auto *w = new TOZlec24_EdTrasa(*t);
    // The window holds the route by reference, so the route has to outlive it. `destroyed` is
    // emitted from the QObject destructor, when the window's own destructor has already finished.
    QObject::connect(w, &QObject::destroyed, [t] { delete t; });
    w->Sublicencje = sublicencje();
    w->UstawTabeleObszarow(obszary());
    // The services are captured by value because the window keeps this function after `edytor` has
    // returned. Without `droga` the points stay as they came and the answer is still 200.
    w->Logika.uslugi.wyznaczTrase = [u](std::vector<TPunktTrasy> &p) {
        if (u.droga)
            u.droga(p);
        return 200;
    };
    w->Logika.uslugi.pompuj = [] {
    };
    t->I_IDK = korytarz();
    w->resize(1280, 800);
    w->show();
    QApplication::processEvents();
    // The showing has been processed by now, so stopping the timers here keeps their later ticks
    // from changing the state set up below.
    w->Timer1.stop();
    w->TiSkala.stop();
    // the way back steered by two intermediate points on its own road
    if (u.droga) {
        // The last leg, Skierniewice to the depot. The centres are read only after the showing, as
        // `nowaTrasa` leaves them unset.
        const TRekPunktTrasyZlec24 &a = t->Punkty[3], &b = t->Punkty[4];
        std::vector<TPunktTrasy> powrot{{a.SrodekDl, a.SrodekSz}, {b.SrodekDl, b.SrodekSz}};
        u.droga(powrot);
        // The points at one and two thirds of the road are taken: of 10 points those at 3 and 6.
        // With only two points the indexes would be 0 and 1, the ends of the leg themselves.
        if (powrot.size() >= 3) {
            const TPunktTrasy &p1 = powrot[powrot.size() / 3], &p2 = powrot[2 * powrot.size() / 3];
            w->Logika.DodajPosredni(4, p1.Dlugosc, p1.Szerokosc);
            w->Logika.DodajPosredni(4, p2.Dlugosc, p2.Szerokosc);
        }
    }
    // The distances are computed after the intermediate points are in, so that the road leads
    // through them.
    w->Button7Click();
    TZlec24EdTrasaMapa &m = w->Mapa;
    m.PobierzMapeWidoku();
    m.PokazCalaTrase();
    // The tiles are written for the engine's present view, so the whole route has to be in view
    // before this. The second fetch then picks up the new files.
    if (u.kafle) {
        u.kafle(m.Silnik());
        m.OczekiwanieKafli = 0;
        m.PobierzMapeWidoku();
    }
    w->WybierzPunkt(2);
    m.RysujWarstwy();
    // the mouse at rest over the parking's label
    for (const auto &o : m.Obszary().Obszary())
        if (o->Nazwa == QStringLiteral("Parking Głowno") && o->Znak != QPoint(-1, -1)) {
            // The ticks are called by hand, since nothing here waits for a timer to notice the
            // resting mouse.
            m.MouseMove(o->Znak);
            m.Timer1Tick();
            m.Timer1Tick();
        }
    w->Im1->update();
    return w;
}

QWidget *parametry()
{
    auto *d = new TOZlec24_TrasaParamPunkt();
    // Row 2 is the one with the stop flag set, which matches the checked box below. Its times, 515
    // and 600 minutes, show as 08:35 and 10:00.
    const Miejsce &m = kMiejsca[2];
    d->eObszar->setText(QString::fromUtf8(m.nazwa));
    d->eCzasIn->UstawCzas(m.przyjazd * kMin);
    d->eCzasOut->UstawCzas(m.wyjazd * kMin);
    d->eDystans->setText(QStringLiteral("47"));
    d->eOpis->setText(QString::fromUtf8(m.opis));
    d->cbFStop->setChecked(true);
    return d;
}

QWidget *zmianaCzasu()
{
    auto *d = new TOZlec24_EdTrasa_ZmianaCzasP();
    d->resize(330, 120);
    d->Edit1->setText(QStringLiteral("06:00"));
    d->eCzas->UstawCzasTekst(QStringLiteral("05:30"));
    return d;
}

QWidget *listaSublicencji()
{
    TRekBXML_Zlec24_Trasa *t = nowaTrasa();
    auto *l = new std::vector<TRekSublicencja>(sublicencje());
    t->Sublicencje.push_back({203, QStringLiteral("Magazyn Skierniewice")});
    auto *d = new TOZlec24_EdSubl(*l, nullptr, t);
    // The dialog was given both the list and the route without taking them over, so they are
    // deleted together once it is gone.
    QObject::connect(d, &QObject::destroyed, [t, l] {
        delete t;
        delete l;
    });
    d->Ekran->selectRow(0);
    return d;
}

QWidget *dodawanie()
{
    auto *d = new TOZlec24_EdSubl_Add();
    TRekBXML_Zlec24_Trasa *t = nowaTrasa();
    const std::vector<TRekSublicencja> l = sublicencje();
    TZlec24EdSublLogika logika(l, nullptr, t);
    d->eSubl->addItems(logika.NazwySublicencji());
    d->eObs->addItems(logika.ObszaryKoncowe());
    d->eSubl->setCurrentIndex(1);
    d->eObs->setCurrentIndex(2);
    // The combo boxes hold their own copies of the texts, so the route, the list and the logic are
    // needed only while they are being filled.
    delete t;
    return d;
}

} // namespace

void registerRouteEditorShots(TUslugiZdjecTrasy uslugi)
{
    // The services are copied into the function, which may be called long after this registration
    // has returned.
    registerShot(QStringLiteral("TOZlec24_EdTrasa"), [uslugi] { return edytor(uslugi); });
    registerShot(QStringLiteral("TOZlec24_TrasaParamPunkt"), [] { return parametry(); });
    registerShot(QStringLiteral("TOZlec24_EdTrasa_ZmianaCzasP"), [] { return zmianaCzasu(); });
    registerShot(QStringLiteral("TOZlec24_EdSubl"), [] { return listaSublicencji(); });
    registerShot(QStringLiteral("TOZlec24_EdSubl_Add"), [] { return dodawanie(); });
}

} // namespace velmo
