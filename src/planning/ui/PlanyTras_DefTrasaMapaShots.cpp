/*
 * Builds the plan map window on sample data and poses it for a picture. Five places become an area
 * table, a plan of seven stops is written to a temporary table folder, and an editor logic opened
 * on that plan feeds the window. The pose is then made by calling the map logic directly with
 * points and ticks, in place of a real mouse and running timers. The order matters: the view is
 * fitted before tiles are written, and marks and pixels are read only after that.
 */
#include "planning/ui/PlanyTras_DefTrasaMapaShots.h"

#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "planning/ObszaryPomoce.h"
#include "planning/PlanyTras_DefLogika.h"
#include "planning/ui/PlanyTras_DefTrasaMapa.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_PlanyTras.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace velmo {

namespace {

// `srv` joins the two halves of the sample: it becomes the area's `IDSRV` and is the first value
// of each checkpoint. `szer` and `dl` are latitude and longitude in degrees.
struct MiejscePlanu
{
    std::int32_t srv;
    const char *nazwa;
    double szer, dl;
};

const MiejscePlanu kMiejscaPlanu[] = {
        {9101, "Baza Łódź - Widzew", 51.7592, 19.5460},
        {9102, "Hurtownia Łowicz", 52.1066, 19.9447},
        {9103, "Piekarnia Skierniewice", 51.9547, 20.1584},
        {9104, "Magazyn Piotrków", 51.4052, 19.7030},
        {9105, "Stacja paliw Tomaszów", 51.5310, 20.0080},
};

std::shared_ptr<TOBXML_Obszary> obszaryPlanu()
{
    auto tabela = std::make_shared<TOBXML_Obszary>();
    std::int32_t id = 1;
    for (const MiejscePlanu &m : kMiejscaPlanu) {
        auto o = std::make_unique<TRekObszary>();
        o->ID = id++;
        o->IDSRV = m.srv;
        o->L1 = 1;
        o->NZ = QString::fromUtf8(m.nazwa);
        // The centre is widened into a rectangle. At 52 degrees north a degree of longitude is
        // about 0.62 of a degree of latitude on the ground, so 0.012 by 0.007 comes out nearly
        // square, roughly 1.6 km a side.
        o->X1 = m.dl - 0.012;
        o->X2 = m.dl + 0.012;
        o->Y1 = m.szer - 0.007;
        o->Y2 = m.szer + 0.007;
        o->KL = kolorRGB(30, 150, 60);
        tabela->Dodaj(std::move(o));
    }
    tabela->Sortuj();
    return tabela;
}

// The plan the shot shows, in a table folder of its own.
QString folderPlanu()
{
    // Static, so the folder lasts until the program ends and later calls reuse the plan written by
    // the first one.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/BazyXML/mapa/");
        QDir().mkpath(p);
        TOBXML_PlanyTras t(nullptr, p);
        auto r = t.NowyRekord();
        r->NAZWA = QStringLiteral("Łódź - Łowicz - Piotrków");
        r->XID = 61;
        // Times are minutes of the day: 6 * 60 + 40 is 400, or 06:40. The first stop has -1 for
        // its arrival and the last for its departure. 9103 comes twice so that one area holds two
        // checkpoints.
        r->Checkpointy = std::vector<TRekBXML_Checkpoint>{
                {9101, -1, 6 * 60, 0, 15, QStringLiteral("Załadunek"), {}, {}, 0},
                {9102,
                 6 * 60 + 40,
                 7 * 60 + 20,
                 30,
                 30,
                 QStringLiteral("Rozładunek"),
                 QStringLiteral("rampa 2"),
                 {},
                 20},
                {9103, 8 * 60, 9 * 60, 30, 30, QStringLiteral("Dostawa pieczywa"), {}, {}, 35},
                {9104, 10 * 60, 10 * 60 + 45, 20, 30, {}, {}, {}, 0},
                {9103, 11 * 60 + 30, 12 * 60, 30, 30, QStringLiteral("Odbiór skrzynek"), {}, {}, 0},
                {9105, 12 * 60 + 30, 12 * 60 + 40, 10, 10, QStringLiteral("Tankowanie"), {}, {}, 0},
                {9101, 13 * 60 + 30, -1, 30, 0, QStringLiteral("Powrót"), {}, {}, 60},
        };
        t.Dodaj(std::move(r));
        t.Sortuj();
        t.Zapisz();
        return p;
    }();
    return path;
}

QWidget *mapaPlanu(const std::function<void(TOMapaWektorowa &)> &kafle)
{
    auto obszary = obszaryPlanu();
    TPlanyTras_DefLogika::THaki h;
    // The hooks hold the shared pointer by value, which keeps the table alive as long as the logic
    // may ask for names.
    h.nazwaObszaru = [obszary](std::int32_t srv) {
        const TRekObszary *o = obszary->ObszarWgIdSerwera(srv);
        return o ? o->NZ : QString();
    };
    h.obszaryPomoce = [obszary] {
        return std::make_unique<TOObszaryPomoce>(nullptr, obszary);
    };
    auto *edytor = new TPlanyTras_DefLogika(folderPlanu(), h);
    // Must equal the `XID` written by `folderPlanu`, and be set before `Pokaz`.
    edytor->IdPlanu = 61;
    edytor->Pokaz();
    edytor->WyznaczSrodkiObszarow(-1);
    auto *w = new TOPlanyTras_DefTrasaMapa(*edytor);
    // `destroyed` is emitted from the QObject destructor, after the window's own members are gone,
    // so `Logika` never outlives the editor logic it was built on.
    QObject::connect(w, &QObject::destroyed, [edytor] { delete edytor; });
    TPlanyTras_DefTrasaMapaLogika &m = w->Logika;
    m.UstawTabeleObszarow(obszary);
    w->resize(1280, 800);
    w->show();
    QApplication::processEvents();
    // Stopped after the events of showing are handled, so that a timer started there is caught
    // too.
    w->Timer1.stop();
    w->TiSkala.stop();
    m.OdliczanieCalosci = 0; // fitted here, not by the ticks below
    w->cbObszary->setChecked(true);
    m.OdswiezMape();
    m.PokazCalaTrase();
    // Tiles are written for the present view, hence after the whole route is fitted; the second
    // refresh draws with them. An empty function skips the step.
    if (kafle) {
        kafle(m.Silnik());
        m.OczekiwanieKafli = 0;
        m.OdswiezMape();
    }
    w->ListBox1->setCurrentRow(3);
    m.RysujNakladke();
    // the mouse at rest over the mark of the area with two checkpoints
    for (const auto &o : m.Obszary().Obszary())
        if (o->Nazwa == QStringLiteral("Piekarnia Skierniewice") && o->Znak != QPoint(-1, -1)) {
            m.MouseMove(o->Znak);
            // `Timer1` is stopped, so its ticks are given by hand.
            m.Timer1Tick();
            m.Timer1Tick();
        }
    // a measurement from the depot towards Koluszki, under way
    const auto &c = edytor->Checkpointy;
    const QPoint a = m.Silnik().PunktNaPiksel(c[0].SrodekDl, c[0].SrodekSz);
    const QPoint b = m.Silnik().PunktNaPiksel(c[5].SrodekDl, c[5].SrodekSz);
    w->sbOdl->setChecked(true);
    // The first press starts the line, the second fixes a bend 40 pixels below the midpoint, and
    // the last move leaves the end open.
    m.MouseDown(Qt::LeftButton, a);
    m.MouseMove((a + b) / 2 + QPoint(0, 40));
    m.MouseDown(Qt::LeftButton, (a + b) / 2 + QPoint(0, 40));
    m.MouseMove(b);
    // The moves went straight to the logic, not through the window's mouse events, so the
    // coordinate labels are filled here.
    w->lwsp->setText(m.TekstWspolrzednych(b));
    w->lwsp2->setText(m.TekstWspolrzednychDDMM(b));
    w->Im1->update();
    return w;
}

} // namespace

void registerRoutePlanMapShots(std::function<void(TOMapaWektorowa &)> kafle)
{
    registerShot(QStringLiteral("TOPlanyTras_DefTrasaMapa"), [kafle] { return mapaPlanu(kafle); });
}

} // namespace velmo
