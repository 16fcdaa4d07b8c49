// The shot of areas on a tiled map: the home town of a simulated fleet drawn from the map server
// stand-in's tiles, its depot and the customers' places of its vehicles as shaded areas with their
// labels, and fixed places with their pictures.
#include "app/MapaObszarowShot.h"

#include "core/Cp1250.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/KafleDysk.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/DefinicjaObszaruVuzIvivor.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_Obszary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

// Missing parent folders are made first, because opening a file for writing does not create them.
// The result is true only when the file opened and the full byte count was written; an existing
// file is overwritten.
bool zapisz(const QString &plik, const QByteArray &dane)
{
    QDir().mkpath(QFileInfo(plik).path());
    QFile f(plik);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}

// A 16 x 16 picture on white (its transparent colour): a coloured disc with a letter.
QImage obrazek(QColor kolor, QChar litera)
{
    // This format has no alpha channel and a new QImage starts with undefined pixels, so the white
    // fill is what gives the picture its background.
    QImage im(16, 16, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    // Smoothing would blend the disc's edge with the background into near-white pixels that no
    // longer equal the transparent colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kolor.darker(150));
    p.setBrush(kolor);
    // With a one-pixel pen an ellipse of size 13 covers 14 pixels, 1 to 14, which is the square
    // the letter is centred in below.
    p.drawEllipse(1, 1, 13, 13);
    QFont f;
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString(litera));
    return im;
}

// A rounded outline of about `m` metres around a point: 16 vertices in millionths of a degree.
std::vector<MicroPoint> wielokat(double szer, double dl, double m, double wydluzenie)
{
    std::vector<MicroPoint> w;
    // A degree of latitude is taken as 111320 m; a degree of longitude shrinks with the cosine of
    // the latitude. For 260 m at latitude 52 this gives about 0.00234 degrees north-south and
    // 0.00379 degrees east-west.
    const double dSzer = m / 111320.0, dDl = m / (111320.0 * std::cos(szer * M_PI / 180));
    for (int k = 0; k < 16; ++k) {
        const double kat = 2 * M_PI * k / 16;
        // Vertices 1, 5, 9 and 13 are pulled in to 85 % of the radius, so the outline is slightly
        // uneven instead of a plain ellipse.
        const double r = k % 4 == 1 ? 0.85 : 1.0;
        // Longitude comes first in the point, then latitude. The stretch factor acts on longitude
        // only, so values above 1 widen the shape east-west. Even 180 degrees, 180000000 here,
        // fits into 32 bits.
        w.push_back({std::int32_t(std::lround((dl + r * dDl * wydluzenie * std::cos(kat)) * 1e6)),
                     std::int32_t(std::lround((szer + r * dSzer * std::sin(kat)) * 1e6))});
    }
    return w;
}

// Sets up a map that draws into an off-screen bitmap, builds the area table and the fixed places'
// files, draws the areas over the map and returns a window that shows a copy of the bitmap. The
// positions given in pixels depend on the view, so the view has to be set before they are
// converted.
QWidget *mapaObszarow()
{
    const fleetsim::FleetModel flota(7, 40);
    const fleetsim::VehicleSpec &v0 = flota.vehicles().front();
    const int miasto = v0.homeTown;
    const fleetsim::Town &town = fleetsim::towns()[size_t(miasto)];
    // The midpoint between depot and town centre keeps both near the middle of the view.
    const double szer = (v0.depotLat + town.lat) / 2, dl = (v0.depotLon + town.lon) / 2;

    // the view's tiles from the stand-in into the tile folder, then the tiled view over them
    auto *okno = new QWidget;
    // The bitmap belongs to this function and is only lent to the map; it is deleted at the end.
    auto *bitmapa = new QImage(960, 640, QImage::Format_RGB32);
    bitmapa->fill(Qt::white);
    auto *mapa = new TOMapaWektorowa(okno);
    mapa->UstawBitmape(bitmapa);
    const QString kafle = programFolder() + QStringLiteral("cacheT/");
    mapa->UstawFolderKafli(kafle);
    const int poziom = 12;
    mapa->UstawWidok(szer, dl, poziom);
    // The tiles to write are taken from the map's current grid, so the view must be set before
    // this call. The same view is set once more afterwards, when the files are on disk.
    zapiszKafleWidoku(*mapa, kafle);
    mapa->UstawWidok(szer, dl, poziom);

    // the depot and the customers' places of the town's vehicles over their first working days
    auto tabela = std::make_shared<TOBXML_Obszary>();
    int id = 1;
    // Adds one area and numbers it in call order from 1. The record moves into the table, so later
    // changes must go through the table. A zone gets IK 2, for which the picture function below
    // returns an empty image; other areas start with IK 1.
    const auto dodaj = [&](const QString &nazwa, const QString &kat, double s, double d, double m,
                           double wydl, TColor kolor, bool strefa) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id++;
        r->NZ = nazwa;
        r->K1 = kat;
        r->KL = kolor;
        r->B1 = strefa ? 1 : 0;
        r->IK = strefa ? 2 : 1;
        r->WW = wielokat(s, d, m, wydl);
        tabela->Dodaj(std::move(r));
    };
    dodaj(QStringLiteral("Baza %1").arg(QString::fromUtf8(town.name)), QStringLiteral("Bazy"),
          v0.depotLat, v0.depotLon, 260, 1.5, kolorRGB(220, 30, 30), false);
    dodaj(QStringLiteral("Strefa centrum"), QStringLiteral("Strefy"), town.lat, town.lon, 650, 1.2,
          kolorRGB(40, 90, 220), true);
    // customers' places on the town's streets, spread over the view
    const fleetsim::RoadNetwork &siec = fleetsim::RoadNetwork::instance();
    // Pixels of the 960 x 640 bitmap, turned into coordinates through the map, so the places stay
    // inside the view whichever town is chosen.
    const QPoint miejscaKlientow[] = {{170, 470}, {560, 110}, {820, 330}};
    const TColor koloryKlientow[]
            = {kolorRGB(30, 160, 60), kolorRGB(230, 140, 0), kolorRGB(150, 60, 190)};
    for (size_t k = 0; k < std::size(miejscaKlientow); ++k) {
        const GeoPoint g = mapa->PikselNaPunktGeo(miejscaKlientow[k]);
        // The place is moved onto a street of the town; when no valid street position is found,
        // the unmoved point is used.
        const fleetsim::NetworkPosition p = siec.snapToStreets(miasto, g.lat, g.lon);
        const double s = p.valid() ? p.at.lat : g.lat, d = p.valid() ? p.at.lon : g.lon;
        dodaj(QStringLiteral("Klient %1").arg(k + 1), QStringLiteral("Klienci"), s, d, 180, 1.3,
              koloryKlientow[k], false);
        // Replaces the IK of 1 that was just given, so customers get their own picture. The new
        // record is still the last one only until the table is sorted, so this has to happen
        // before that.
        tabela->Rekordy.back()->IK = 3;
    }
    tabela->Sortuj();

    // fixed places near the centre, with their pictures
    const QString stale = programFolder() + QStringLiteral("ObszaryStale/");
    QDir().mkpath(stale);
    struct Stale
    {
        const char *nazwa;
        QPoint piksel;
        QColor kolor;
        QChar litera;
    } const miejsca[] = {{"Stacja paliw", {430, 560}, QColor(0, 120, 200), u'P'},
                         {"Parking TIR", {600, 525}, QColor(60, 60, 60), u'T'},
                         {"Myjnia", {880, 140}, QColor(0, 160, 170), u'M'},
                         {"Serwis opon", {110, 90}, QColor(120, 80, 40), u'S'}};
    QByteArray linie;
    for (const Stale &m : miejsca) {
        // Five decimals with a decimal comma: 19.456 becomes 19,45600.
        const auto liczba = [](double x) {
            return QByteArray::number(x, 'f', 5).replace('.', ',');
        };
        const GeoPoint g = mapa->PikselNaPunktGeo(m.piksel);
        // One line per place, longitude before latitude, for example
        // "Myjnia";"19,45600E";"51,77000N";""; ended by CR LF. The name is written in code page
        // 1250, not UTF-8.
        linie += "\"" + toCp1250(QString::fromUtf8(m.nazwa)) + "\";\"" + liczba(g.lon) + "E\";\""
                 + liczba(g.lat) + "N\";\"\";\r\n";
        // The picture has the same base name as the place in the text file, and the suffix selects
        // the BMP format.
        obrazek(m.kolor, m.litera)
                .save(stale + QString::fromUtf8(m.nazwa) + QStringLiteral(".bmp"));
    }
    zapisz(stale + QStringLiteral("ObszaryStale.txt"), linie);

    mapy::UslugiObszarow u = mapy::uslugiObszarow();
    // The services are shared beyond this function, so the previous set is kept and put back after
    // drawing. Only the picture function is replaced; the others stay as they were.
    const mapy::UslugiObszarow przed = u;
    u.ikonaObszaru = [](std::int32_t ik) {
        return ik == 1   ? obrazek(QColor(200, 30, 30), u'B')
               : ik == 3 ? obrazek(QColor(40, 140, 60), u'K')
                         : QImage();
    };
    mapy::ustawUslugiObszarow(u);
    auto *obszary = new TOObsl_Obszary(okno);
    obszary->UstawTabele(tabela);
    mapy::obszaryZmienione();
    obszary->WczytajObszary(false);
    // The list and pictures of the fixed places are already written at this point, and the areas
    // from the table have been loaded.
    obszary->DodajObszaryStale(std::nullopt);
    obszary->RysujObszary(*mapa, -1, true, true, true, false);
    mapy::ustawUslugiObszarow(przed);

    okno->setWindowTitle(
            QStringLiteral("Mapa - obszary i obszary stałe: %1").arg(QString::fromUtf8(town.name)));
    auto *lay = new QVBoxLayout(okno);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *obraz = new QLabel(okno);
    // The pixmap holds its own copy of the pixels, so the bitmap is no longer needed. The map
    // lives on with the window and must not keep a pointer to it.
    obraz->setPixmap(QPixmap::fromImage(*bitmapa));
    lay->addWidget(obraz);
    delete bitmapa;
    mapa->UstawBitmape(nullptr);
    return okno;
}

// "Ustalanie obszaru na mapie" with a polygon being drawn around a depot of a simulated town, or
// the same polygon finished and looked at in the preview.
QWidget *definicjaObszaru(bool podglad)
{
    const fleetsim::FleetModel flota(7, 40);
    const fleetsim::VehicleSpec &v0 = flota.vehicles().front();
    auto *okno = new TODefinicjaObszaruVuzIvivor();
    okno->resize(980, 700);
    TDefinicjaObszaruLogika &l = okno->Logika;
    const QString kafle = programFolder() + QStringLiteral("cacheT/");
    l.Mapa().UstawFolderKafli(kafle);
    l.UstawSrodek(v0.depotLat, v0.depotLon);
    l.Zoom = 14;
    if (podglad)
        okno->UstawPodglad(QStringLiteral("Podgląd obszaru: Baza %1").arg(QString::fromUtf8(
                fleetsim::towns()[size_t(v0.homeTown)].name)));
    okno->show();
    // Lets the pending show and layout events run, so that Im1 has its real size before the image
    // and the corner positions are derived from it.
    QCoreApplication::processEvents();
    // the tiles of the view into the tile folder, then the window's own drawing over them
    QImage obraz(okno->Im1->size(), QImage::Format_RGB32);
    // A temporary map with the same size, centre and zoom as the window's view, used only to find
    // out which tiles that view needs. The image is declared before it and so outlives it.
    TOMapaWektorowa widok;
    widok.UstawBitmape(&obraz);
    widok.UstawFolderKafli(kafle);
    widok.UstawWidok(l.SrodekSzer, l.SrodekDlug, l.Zoom);
    zapiszKafleWidoku(widok, kafle);
    l.Rysuj();
    const int w = okno->Im1->width(), h = okno->Im1->height();
    // The corners are offsets from the middle of the picture: with an 800 x 600 picture the first
    // one lies at 240, 210.
    const QPoint wierzcholki[] = {{w / 2 - 160, h / 2 - 90}, {w / 2 + 60, h / 2 - 150},
                                  {w / 2 + 190, h / 2 - 20}, {w / 2 + 120, h / 2 + 130},
                                  {w / 2 - 110, h / 2 + 110}};
    // The preview gets the finished polygon in one piece, converted from pixels to microdegrees,
    // and returns before any drawing tool is used.
    if (podglad) {
        std::vector<MicroPoint> ksztalt;
        for (const QPoint &p : wierzcholki)
            ksztalt.push_back(Robocze::PunktNaMikrostopnie(l.Mapa().PikselNaPunktGeo(p)));
        l.UstawWielokat(ksztalt);
        l.Rysuj();
        return okno;
    }
    // The tool button is clicked first, then each corner is a press and a release at the same
    // pixel, as a user would draw it.
    okno->sbZazWK->click();
    for (const QPoint &p : wierzcholki) {
        l.MouseDown(Qt::LeftButton, p.x(), p.y());
        l.MouseUp(Qt::LeftButton, p.x(), p.y());
    }
    // A last move without a press leaves the pointer away from the corners, with the polygon still
    // being drawn.
    l.MouseMove(w / 2 - 190, h / 2 + 10);
    return okno;
}

} // namespace

void zapiszKafleWidoku(TOMapaWektorowa &mapa, const QString &folder)
{
    // Built on the first call and reused by later ones.
    static const auto serwer = fleetsim::makeMapService({});
    const mapy::TCzytnikKafli czytnik(folder);
    for (const auto &t : mapa.Siatka()) {
        // Grid entries in state 0 are passed over and get no file.
        if (t.stan == 0)
            continue;
        // The path comes from the tile reader itself, so a file lands exactly where the reader
        // looks for it. The existence check also spares producing a tile that would not be
        // written.
        const QString plik = czytnik.PlikLuzny(t.zoom, t.x, t.y);
        if (!QFile::exists(plik))
            zapisz(plik, QByteArray::fromStdString(serwer->tile({t.x, t.y, t.zoom})));
    }
}

void registerAreaMapShot()
{
    registerShot(QStringLiteral("MapaObszary"), [] { return mapaObszarow(); });
    // Both polygon shots share one function; the flag chooses between drawing in progress and the
    // finished preview.
    registerShot(QStringLiteral("TODefinicjaObszaruVuzIvivor"), [] { return definicjaObszaru(false); });
    registerShot(QStringLiteral("TODefinicjaObszaruVuzIvivor_Podglad"),
                 [] { return definicjaObszaru(true); });
}

} // namespace velmo
