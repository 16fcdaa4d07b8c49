/*
 * Runs the window that lists chosen vehicles and draws them on a map beside the list. The
 * constructor fills in the services the caller left out, builds the logic objects, then the
 * widgets that refer to them, and last m_odswiezanie, which ties them together and is driven by
 * the timers. New states enter through NowyStanPojazdu into m_dane. Code that changes the picture
 * often just sets DoPrzerysowania or the OdliczanieSkali countdown and leaves the drawing to a
 * later tick. Closing saves the options, the layout and the window's place before the timers stop.
 */
#include "tracking/ui/SledzenieMapaWew.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "platform/UiServices.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/ShowDaneTacho3.h"
#include "tracking/SledzenieMapaWewPolecenia.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/PokazNajblizszePojazdy.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "maps/CacheGeo.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "shell/Ikony.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tables/BXML_Korytarze.h"
#include "tracking/CzasyRuchu.h"
#include "tracking/TerminalPomoce.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"
#include "tracking/ui/SMW_Opcje.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QMenu>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace velmo::sledzenie {

namespace {

// Buttons other than the right and the middle one count as the left, so a side button of the mouse
// acts on the map like a left press.
TMapaSMWLogika::Przycisk przycisk(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMapaSMWLogika::Przycisk::Prawy;
    case Qt::MiddleButton: return TMapaSMWLogika::Przycisk::Srodkowy;
    default: return TMapaSMWLogika::Przycisk::Lewy;
    }
}

// The driver-state record of the live polling as the list and the layer read it.
std::optional<TCzasyKierowcy> czasyKierowcy(std::int32_t kierowca)
{
    // No polling object, a driver id of 0 or below, and a driver without a record all give the
    // same empty answer.
    if (!OKontaktXML || kierowca <= 0)
        return std::nullopt;
    const TRekSumaTacho *s = OKontaktXML->StanKierowcy(kierowca);
    if (!s)
        return std::nullopt;
    // Days to whole minutes, 1440 to a day. The small addition keeps a rounding error from costing
    // a minute: 0.0625 day is 90 minutes, and a product that comes out as 89.99999999 still gives
    // 90, not 89.
    const auto min = [](double dni) { return std::int64_t(std::floor(dni * 1440.0 + 1e-7)); };
    // The values fill the structure by position, so the order 3, 2, 4, 0 has to follow the order
    // of its fields.
    return TCzasyKierowcy{min(s->Okres(3)), min(s->Okres(2)), min(s->Okres(4)), min(s->Okres(0)),
                          s->CzasStanu()};
}

} // namespace

// --- the paint box --------------------------------------------------------------------------------

TPoleMapySMW::TPoleMapySMW(TMapaSMWLogika &mapa, QWidget *parent) : QWidget(parent), m_mapa(mapa)
{
    setObjectName(QStringLiteral("Im1"));
    // Without tracking, move events come only while a button is held, and the hints and rubber
    // lines have to follow a free pointer.
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(200, 200);
    // Qt no longer clears the background before painting, so paintEvent must cover the whole
    // widget itself or deliberately leave the last picture standing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPoleMapySMW::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The white fill matters because the shifted copy uncovers an edge: moved by 40 pixels to the
    // right, it leaves a strip 40 pixels wide on the left that would keep old pixels.
    if (m_mapa.PrzesuwanieWToku) {
        // only the clean copy moves while the map is dragged
        p.fillRect(rect(), Qt::white);
        p.drawImage(m_mapa.Przesuniecie, m_mapa.BuforMapy);
        return;
    }
    // Painting nothing leaves the previous picture on the screen until the zoom is over.
    if (m_mapa.PowiekszanieWToku)
        return;
    p.drawImage(0, 0, m_mapa.ObrazMapy);
    // The credit's baseline lies 5 pixels above the bottom edge: in an 800 x 600 box it starts at
    // (710, 595).
    p.setPen(Qt::black);
    p.drawText(QPoint(width() - 90, height() - 15 + 10), Kredyt);
    // the tools' rubber lines in an inverting pen
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White under XOR flips each colour channel, so black turns white and red turns cyan, and the
    // lines stay visible on most map colours.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    const TOMapaWektorowa &m = m_mapa.Mapa();
    // The corners are kept in microdegrees and projected again at each paint, so the polygon stays
    // on its place on the ground when the view moves or zooms. 21000000 becomes 21.0 degrees.
    if (m_mapa.TrybWielokata && !m_mapa.PunktyWielokata.empty()) {
        std::vector<QPoint> punkty;
        for (const velmo::MicroPoint &q : m_mapa.PunktyWielokata)
            punkty.push_back(m.PunktNaPiksel(q.x / 1e6, q.y / 1e6));
        // A single corner makes no line yet; it only serves as the start of the rubber line to the
        // pointer.
        if (punkty.size() >= 2)
            p.drawPolyline(punkty.data(), int(punkty.size()));
        if (m_mapa.GumkaX != TMapaSMWLogika::kBrakGumki)
            p.drawLine(punkty.back(), QPoint(m_mapa.GumkaX, m_mapa.GumkaY));
    }
    // The second corner may lie left of or above the first, and normalized() turns such a
    // rectangle the right way round.
    if (m_mapa.TworzenieProstokata == 1)
        p.drawRect(QRect(QPoint(m_mapa.ProstokatX1, m_mapa.ProstokatY1),
                         QPoint(m_mapa.ProstokatX2, m_mapa.ProstokatY2)).normalized());
    if (m_mapa.ZaznaczanieWToku)
        p.drawRect(m_mapa.Zaznaczenie.normalized());
    if (m_mapa.PomiarWToku) {
        // The measured points are kept in pixels, unlike the polygon's corners, and are drawn
        // without projection. Four points give three segments.
        for (int i = 1; i < m_mapa.PomiarLiczba; ++i)
            p.drawLine(m_mapa.PomiarPunktyX[std::size_t(i - 1)], m_mapa.PomiarPunktyY[std::size_t(i - 1)],
                       m_mapa.PomiarPunktyX[std::size_t(i)], m_mapa.PomiarPunktyY[std::size_t(i)]);
        // The rubber line starts at the last measured point, so there must be one: with a count of
        // 0 the index would be -1.
        if (m_mapa.PomiarX != TMapaSMWLogika::kBrakGumki && m_mapa.PomiarLiczba > 0)
            p.drawLine(m_mapa.PomiarPunktyX[std::size_t(m_mapa.PomiarLiczba - 1)],
                       m_mapa.PomiarPunktyY[std::size_t(m_mapa.PomiarLiczba - 1)], m_mapa.PomiarX,
                       m_mapa.PomiarY);
    }
}

void TPoleMapySMW::resizeEvent(QResizeEvent *)
{
    Q_EMIT Rozmiar(width(), height());
}

void TPoleMapySMW::mousePressEvent(QMouseEvent *e)
{
    // Kept for mouseReleaseEvent, which tells a click from a drag by the distance from this point.
    m_dol = e->position().toPoint();
    m_mapa.MyszDol(przycisk(e->button()), int(e->position().x()), int(e->position().y()));
}

void TPoleMapySMW::mouseMoveEvent(QMouseEvent *e)
{
    const int x = int(e->position().x()), y = int(e->position().y());
    // The logic takes the move first, because the window's handler of Ruch reads the tool modes
    // and texts this call may have changed.
    m_mapa.MyszRuch(x, y);
    Q_EMIT Ruch(x, y);
}

void TPoleMapySMW::mouseReleaseEvent(QMouseEvent *e)
{
    // The logic finishes its own work before Klik goes out. Up to 2 pixels of movement, both axes
    // added, still count as a click: from (100, 100) to (101, 101) is 2 and a click, to (102, 101)
    // is 3 and not.
    m_mapa.MyszGora(przycisk(e->button()), int(e->position().x()), int(e->position().y()));
    // a click, not the end of a drag of the map
    if (e->button() == Qt::LeftButton && (e->position().toPoint() - m_dol).manhattanLength() <= 2)
        Q_EMIT Klik();
}

void TPoleMapySMW::wheelEvent(QWheelEvent *e)
{
    // A purely horizontal scroll has a vertical delta of 0 and must not zoom. The pointer's
    // position goes along with the delta.
    const int d = e->angleDelta().y();
    if (d != 0)
        m_mapa.Kolko(d, int(e->position().x()), int(e->position().y()));
    // Accepted in either case, so the wheel does not travel on to the parent widgets.
    e->accept();
}

// --- the window -----------------------------------------------------------------------------------

QString TOSledzenieMapaWew::Tekst(const QString &k) const
{
    // An empty entry counts as missing at each stage, and a key found in none of the three places
    // gives an empty string. So "kom2" shows the built-in warning only when neither dictionary has
    // a text for it.
    const QString t = PomoceVL::SlownikTekst(m_teksty, k);
    if (!t.isEmpty())
        return t;
    // the general dictionary (the mode names), then the window's built-in texts
    static const QHash<QString, QString> domyslne{
            {QStringLiteral("TytulOkna"), QStringLiteral("Podgląd pozycji pojazdów")},
            {QStringLiteral("kol1"), QStringLiteral("Pojazd")},
            {QStringLiteral("kol2"), QStringLiteral("Parametry / adres")},
            {QStringLiteral("kol3"), QStringLiteral("Stan")},
            {QStringLiteral("kom1"), QStringLiteral("Przygotowanie listy pojazdów...")},
            {QStringLiteral("kom2"), QStringLiteral("Lista pojazdów jest zajęta, spróbuj ponownie.")},
            {QStringLiteral("cb1"), QStringLiteral("Wybierz pojazdy")},
            {QStringLiteral("ppusun"), QStringLiteral("Usuń")},
            {QStringLiteral("ppusunall"), QStringLiteral("Usuń wszystkie")},
            {QStringLiteral("hWydruk"), QStringLiteral("Drukuj mapę")}};
    const QString g = PomoceVL::TekstGlobalny(k);
    return g.isEmpty() ? domyslne.value(k) : g;
}

// With empty services the main constructor falls back to its defaults, which work on the program's
// global objects.
TOSledzenieMapaWew::TOSledzenieMapaWew(QWidget *parent) : TOSledzenieMapaWew(TUslugi{}, parent) {}

TOSledzenieMapaWew::TOSledzenieMapaWew(TUslugi uslugi, QWidget *parent)
    : QWidget(parent), m_uslugi(std::move(uslugi))
{
    setObjectName(QStringLiteral("TOSledzenieMapaWew"));
    // Loaded before anything else, because the list, the layer and the widgets take their captions
    // through Tekst().
    PomoceVL::SlownikWczytaj(m_teksty, QStringLiteral("PojazdyMapa.txt"));
    const auto tekst = [this](const QString &k) { return Tekst(k); };
    // The pattern of this constructor: a service handed in by the caller is kept, an empty one
    // gets a default. Many defaults look up their global object at each call, so that object may
    // appear or go after the window is made.
    if (!m_uslugi.ogonyWczytane)
        m_uslugi.ogonyWczytane = [] { return OTransmisjaDev && OTransmisjaDev->OgonyWczytane; };
    if (!m_uslugi.odswiezOgony)
        m_uslugi.odswiezOgony = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->OdswiezOgony();
        };

    // the records: creation keeps new states out until the window is made
    TSledzenieMapaWewLogika::TUslugi du = m_uslugi.dane;
    // du is a copy, as are lu, mu and wu below. The defaults put into the copies do not appear in
    // m_uslugi, so code that later tests m_uslugi still sees what the caller gave.
    if (!du.czasWaznosciRQ)
        du.czasWaznosciRQ = [] { return TRekSMW::Wczytaj().CzasWaznosciRQ; };
    m_dane = std::make_unique<TSledzenieMapaWewLogika>(du);
    TSortowanieSMW::Resetuj();

    TListaSMWLogika::TUslugi lu = m_uslugi.lista;
    if (!lu.tekst)
        lu.tekst = tekst;
    if (!lu.stanKierowcy)
        lu.stanKierowcy = czasyKierowcy;
    if (!lu.czasyRuchu)
        lu.czasyRuchu = [this](std::int32_t id) {
            // The list receives this callback in its own constructor, while m_lista is still null,
            // hence the test.
            return CzasyRuchuZPrzekaznika(id, m_lista && m_lista->Ustawienia.CzasPracy24h);
        };
    if (!lu.czasPoprawnejPozycji)
        lu.czasPoprawnejPozycji = [](std::int32_t id) {
            return CzasPoprawnejPozycjiZPrzekaznika(id).value_or(0);
        };
    m_lista = std::make_unique<TListaSMWLogika>(*m_dane, lu);
    const TRekSMW smw = TRekSMW::Wczytaj();
    m_opcje = TRekOpcjeMapySMW::Wczytaj();
    // The list's settings come from two records: this flag from the map options, the other two
    // from TRekSMW. Opcje() has to bring both over again after the dialog.
    m_lista->Ustawienia.Rejestracja = m_opcje.Rejestracja;
    m_lista->Ustawienia.LicznikKm = smw.LicznikKm;
    m_lista->Ustawienia.CzasPracy24h = smw.CzasPracy24h;

    TMapaSMWLogika::TUslugi mu = m_uslugi.mapa;
    if (!mu.nowyObszar)
        mu.nowyObszar = [](const std::vector<velmo::MicroPoint> *w, double s1, double d1, double s2,
                           double d2) {
            if (OEdycjaObszarow)
                OEdycjaObszarow->NowyObszar(w, s1, d1, s2, d2);
        };
    if (!mu.rysujObszary)
        mu.rysujObszary = [this](TOMapaWektorowa &m) {
            // The switches are read at each drawing, so a check box works without installing the
            // callback anew. m_obszary is made only after the map logic, hence the test for null.
            if (m_obszary)
                m_obszary->RysujObszary(m, -1, m_opcje.Obszary, m_opcje.Stale, m_opcje.NazwyObszarow, false);
        };
    if (!mu.wczytajObszary)
        mu.wczytajObszary = [this] {
            if (m_obszary)
                m_obszary->WczytajObszary(false);
        };
    if (!mu.wyznaczTrase)
        mu.wyznaczTrase = [](std::vector<TPunktTrasy> &p) {
            return ODostepXML ? ODostepXML->WyznaczTrase(p, false) : 0;
        };
    if (!mu.pozycjaSledzonego)
        mu.pozycjaSledzonego = [this]() -> std::optional<velmo::GeoPoint> {
            // Nothing followed and a followed vehicle without a position give the same empty
            // answer, so a meaningless position is never handed to the map.
            const TRekPodgladuPojazdu *s = m_lista->Sledzony();
            if (!s || !TSledzenieMapaWewLogika::MaPozycje(s->Stan))
                return std::nullopt;
            return TWarstwaPojazdowSMW::Pozycja(s->Stan);
        };
    if (!mu.zatrzymajSledzenie)
        mu.zatrzymajSledzenie = [this] { m_lista->SledzonyId = -1; };
    if (!mu.doPrzerysowania)
        mu.doPrzerysowania = [this] { m_dane->DoPrzerysowania = true; };
    if (!mu.odrysuj)
        mu.odrysuj = [this] {
            // The paint box is made in zbuduj(), after the map logic, so a redraw asked for before
            // that is simply dropped.
            if (m_pole)
                m_pole->update();
        };
    if (!mu.wyborKorytarzy)
        mu.wyborKorytarzy = [this](const std::set<std::int32_t> &wybrane)
                -> std::optional<std::set<std::int32_t>> {
            // Called through the member, which gets its function further down; it is in place by
            // the time the user can open this dialog.
            m_wczytajKorytarze();
            if (!m_korytarze)
                return std::nullopt;
            TOWyborZListyMulti d(this);
            d.setWindowTitle(QStringLiteral("Wybór"));
            d.Wyczysc();
            for (const auto &r : m_korytarze->Rekordy)
                d.DodajPozycje(r->NAZWA, QString::number(r->XID), wybrane.count(r->XID) > 0);
            d.PokazListe();
            d.exec();
            // Cancelling gives no value, which differs from an empty set: that one means the user
            // accepted with no corridor ticked.
            if (d.Wynik != 1)
                return std::nullopt;
            std::set<std::int32_t> ids;
            // The record ids travel through the dialog as text keys and are turned back into
            // numbers here.
            for (int i = 0; i < d.Dane.Liczba(); ++i)
                if (d.Dane.Wybrana(i))
                    ids.insert(d.Dane.Klucze.at(i).toInt());
            return ids;
        };
    m_mapa = std::make_unique<TMapaSMWLogika>(nullptr, mu);
    m_mapa->Mapa().UstawLadowarke(OMC2_GetTiled);
    m_mapa->ObszaryWlaczone = m_opcje.Obszary || m_opcje.Stale;
    m_mapa->OdSkali = m_opcje.OdSkali;
    const velmo::mapy::SrodekStartowy start = velmo::mapy::srodekStartowy();
    m_mapa->SrodekSz = start.szer;
    m_mapa->SrodekDl = start.dl;
    // A negative stored level means none and gives 11. Others are held within 2 to 15, so 0
    // becomes 2 and 20 becomes 15.
    m_mapa->Skala = start.poziom >= 0 ? std::clamp(start.poziom, 2, 15) : 11;
    m_mapa->Suwak = m_mapa->Skala;

    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->WczytajObszary(false);

    TWarstwaPojazdowSMW::TUslugi wu = m_uslugi.warstwa;
    // Projects with the view the map has at the moment of the call, so the vehicles land on the
    // picture being drawn.
    if (!wu.piksel)
        wu.piksel = [this](double dl, double sz) { return m_mapa->Mapa().PunktNaPiksel(dl, sz); };
    if (!wu.stanPojazdu)
        wu.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!wu.tekstDodatkowy)
        wu.tekstDodatkowy = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->PojazdTekstDodatkowy(id) : QString();
        };
    if (!wu.nazwaKierowcy)
        wu.nazwaKierowcy = [](std::int32_t p, std::int32_t k) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(p, k) : QString();
        };
    // The layer takes over the list's sources for the driver times, the notes and the virtual
    // input alarms, so the map and the list show the same data. The last two may stay empty, since
    // no default is made for them here.
    if (!wu.stanKierowcy)
        wu.stanKierowcy = lu.stanKierowcy;
    if (!wu.notatka)
        wu.notatka = lu.notatka;
    if (!wu.alarmyWejscWirtualnych)
        wu.alarmyWejscWirtualnych = lu.alarmyWejscWirtualnych;
    // The corridor table is read once per window, on first need, and the finished lines are kept.
    // The flag is set before the reading, so the table is not read again even when it turns out
    // empty. The drawing layer, the corridor dialog and the look-up by point share this one
    // loader.
    m_wczytajKorytarze = [this] {
            if (!m_korytarzeWczytane) {
                m_korytarzeWczytane = true;
                m_korytarze = std::make_unique<TOBXML_Korytarze>();
                m_korytarze->WczytajZProstokatami();
                m_linieKorytarzy.clear();
                for (const auto &r : m_korytarze->Rekordy) {
                    TLiniaMapy l;
                    l.Id = r->XID;
                    l.Kolor = TColor(r->I_KK);
                    l.SzerokoscM = r->I_ML;
                    // The route is stored in microdegrees and turned into degrees here, once, and
                    // not at each drawing.
                    for (const velmo::MicroPoint &q : r->Trasa)
                        l.Punkty.push_back(Robocze::PunktZMikrostopni(q));
                    m_linieKorytarzy.push_back(std::move(l));
                }
            }
            return m_linieKorytarzy;
        };
    if (!wu.korytarze)
        wu.korytarze = m_wczytajKorytarze;
    if (!wu.tekstTrybu)
        wu.tekstTrybu = [tekst](const TRekZdarzenieStare &s) {
            // States 1 and 4 share one abbreviation, and a state outside 1 to 4 shows none.
            switch (s.Stan2()) {
            case 1: case 4: return tekst(QStringLiteral("SkrAkt"));
            case 2: return tekst(QStringLiteral("SkrCzuw"));
            case 3: return tekst(QStringLiteral("SkrSMS"));
            default: return QString();
            }
        };
    if (!wu.polaParametrow)
        wu.polaParametrow = [this](const TRekPodgladuPojazdu &p) { return m_lista->PolaParametrow(p, 0, 0, 14); };
    m_warstwa = std::make_unique<TWarstwaPojazdowSMW>(wu);

    // The grid and the paint box keep references to m_lista and m_mapa, so both must exist by now.
    // m_odswiezanie does not exist yet: the handlers connected in zbuduj() may use it, but nothing
    // there may trigger them.
    zbuduj();
    m_ekran->Model().Tekst = tekst;
    m_ekran->Delegat().Obrazek = ObrazekIkonyWejscia;

    TOdswiezanieSMW::TWidok w;
    // The refresh logic counts rows from 1, the view from 0: top row 4 becomes 5. An empty grid
    // answers -1, which gives 0 and is raised to 1.
    w.gornyWiersz = [this] { return std::max(1, m_ekran->rowAt(0) + 1); };
    // The extra row covers the one cut off at the bottom: 300 pixels with rows of 18 give 16 + 1 =
    // 17.
    w.widoczneWiersze = [this] { return m_ekran->viewport()->height() / std::max(1, m_ekran->verticalHeader()->defaultSectionSize()) + 1; };
    w.odswiezSiatke = [this] { m_ekran->viewport()->update(); };
    w.odswiezRodzajDrugi = [this] { m_ekran->Model().OdswiezRodzaj(2); };
    w.odswiezPojazdy = [this](const std::vector<std::int32_t> &ids) { m_ekran->Model().OdswiezPojazdy(ids); };
    w.ustawLiczbeWierszy = [this](int) { m_ekran->Odswiez(); };
    // Back from the logic's numbering to the view's, so n = 1 selects row 0.
    w.wybierzWiersz = [this](int n) { m_ekran->selectRow(n - 1); };
    w.tekstSzukania = [this] { return m_szukaj->text(); };
    w.status2 = [this](const QString &t) { m_status2->setText(t); };
    // Puts the hint centred on p horizontally: at x 200 a label 80 wide starts at 160. The label
    // belongs to the window and not to the paint box, hence the mapping. It must take its new size
    // before the move, which uses its width.
    w.podpowiedzObszaru = [this](const QString &t, QPoint p) {
        if (t.isEmpty()) {
            m_lObszMysz2->hide();
            return;
        }
        m_lObszMysz2->setText(t);
        m_lObszMysz2->adjustSize();
        m_lObszMysz2->move(m_pole->mapTo(this, QPoint(p.x() - m_lObszMysz2->width() / 2, p.y())));
        m_lObszMysz2->raise();
        m_lObszMysz2->show();
    };
    w.pokazObraz = [this] { m_pole->update(); };
    w.widoczne = [this] { return isVisible(); };
    TOdswiezanieSMW::TUslugi ou = m_uslugi.odswiezanie;
    if (!ou.stempelKierowcow)
        ou.stempelKierowcow = [] { return OKontaktXML ? OKontaktXML->CzasStanowKierowcow : 0u; };
    if (!ou.kierowcyWPojezdzie)
        ou.kierowcyWPojezdzie = [](std::int32_t sn) {
            std::vector<std::int32_t> k;
            const TRekSumaTacho *a = nullptr, *b = nullptr;
            // Either pointer may stay null, so the result holds none, one or two driver ids.
            if (OKontaktXML && OKontaktXML->KierowcyWPojezdzie(sn, a, b)) {
                if (a)
                    k.push_back(a->Identyfikator());
                if (b)
                    k.push_back(b->Identyfikator());
            }
            return k;
        };
    if (!ou.ikony)
        ou.ikony = [](std::int32_t id, std::int32_t &hi, std::int32_t &lo) {
            // Without the cache hi and lo are left untouched, so the caller has to give them a
            // starting value.
            if (OCacheDanychB)
                OCacheDanychB->PojazdIKHIIKLO(id, hi, lo);
        };
    if (!ou.obszaryPunktu)
        ou.obszaryPunktu = [this](double dl, double sz) {
            return m_obszary ? m_obszary->NazwyObszarowPunktu(dl, sz) : QString();
        };
    if (!ou.korytarzPunktu)
        ou.korytarzPunktu = [this](double dl, double sz) {
            // m_korytarze does not exist before the first load, and a point asked about may well
            // be what triggers it. A point outside the corridors gives an empty name.
            if (!m_korytarzeWczytane)
                m_wczytajKorytarze(); // the table is loaded on first use
            const TRekBXML_Korytarz *k = m_korytarze ? m_korytarze->KorytarzDlaPunktu(dl, sz) : nullptr;
            return k ? k->NAZWA : QString();
        };
    if (!ou.obszarPrzyEtykiecie)
        ou.obszarPrzyEtykiecie = [this](int x, int y) {
            TTrafienieObszaru t;
            return m_obszary && m_obszary->ObszarPrzyEtykiecie(x, y, t) ? t.Nazwa : QString();
        };
    if (!ou.nazwyObszarow)
        ou.nazwyObszarow = [this] { return m_opcje.NazwyObszarow; };
    // the vehicle base's extra data moved when their last reload's time did
    if (!ou.stempelBazy)
        ou.stempelBazy = [] {
            // Days to milliseconds, used as a mark that differs after a reload. A date of about
            // 46000 days gives some 3.97e12, too much for 32 bits, so it passes through a 64-bit
            // integer first, and the narrowing then wraps in a defined way.
            return OWarstwaBaz ? std::uint32_t(std::int64_t(OWarstwaBaz->CzasLicznikow * 86400000.0)) : 0u;
        };
    // the vehicle icons changed on the server (the vehicle editor's stamp)
    if (!ou.licznikSymboli)
        ou.licznikSymboli = [] { return oglowny ? std::uint32_t(oglowny->ZnacznikIkon.load()) : 0u; };
    // the map changes as the tile loader writes its batches
    if (!ou.licznikMapy)
        ou.licznikMapy = [] { return std::uint32_t(velmo::mapy::stan().LicznikPaczekKafelkow.load()); };
    // Made last, since it keeps hold of the four logic objects and its callbacks reach the widgets
    // built above.
    m_odswiezanie = std::make_unique<TOdswiezanieSMW>(*m_dane, *m_lista, *m_mapa, *m_warstwa, w, ou);
    // Writes into m_odswiezanie->Opcje, so it cannot run any earlier than this.
    ZmianaOpcji();

    // TiSkala's period gives the unit of the OdliczanieSkali countdown: a value of 2 means roughly
    // 600 ms. Timer1 gets its period here but is started only in showEvent().
    TiRefresh.setInterval(500);
    TiSkala.setInterval(300);
    Timer1.setInterval(100);
    connect(&TiRefresh, &QTimer::timeout, this, [this] {
        // An exception must not leave a slot and run into Qt's event loop. One failed tick is
        // logged, and the next one still comes.
        try {
            m_odswiezanie->TiRefreshTimer();
            m_sb1->setEnabled(m_mapa->PrzyciskiSkaliAktywne);
            m_sb2->setEnabled(m_mapa->PrzyciskiSkaliAktywne);
        } catch (const std::exception &e) {
            TraceBledySledzenia(QStringLiteral("a20: ") + QString::fromUtf8(e.what()));
        }
    });
    connect(&TiSkala, &QTimer::timeout, this, [this] {
        try {
            m_odswiezanie->TiSkalaTimer();
            // Suwak can change without the user touching the slider. The slider is then moved with
            // its signals blocked, because valueChanged would come back into ZmianaSuwaka() as if
            // the user had dragged it.
            if (m_sbSkala->value() != m_mapa->Suwak) {
                const QSignalBlocker b(m_sbSkala);
                m_sbSkala->setValue(m_mapa->Suwak);
            }
        } catch (const std::exception &e) {
            TraceBledySledzenia(QStringLiteral("a21: ") + QString::fromUtf8(e.what()));
        }
    });
    connect(&Timer1, &QTimer::timeout, this, [this] { m_odswiezanie->Timer1Timer(); });
    // The travelled distances arrive after the grid was painted, so it is painted again when they
    // are in.
    connect(&TOdczytDystansow::instancja(), &TOdczytDystansow::Wczytane, this,
            [this] { m_ekran->viewport()->update(); });
    TiRefresh.start();
    TiSkala.start();
    // Comes last: only now are all the objects ready that a new vehicle state may touch.
    m_dane->Tworzenie = false;
}

TOSledzenieMapaWew::~TOSledzenieMapaWew()
{
    // The closing mark is set before the timers stop and before anything is saved, so the records
    // are already flagged while the rest of the destructor runs.
    m_dane->Zamykanie = true;
    TiRefresh.stop();
    TiSkala.stop();
    Timer1.stop();
    // closeEvent() has already saved when m_zamknieta is set. The saving reads the grid and the
    // splitter, which still exist here because child widgets go only in the base class destructor.
    if (!m_zamknieta)
        zapiszOpcje();
    if (m_uslugi.zarejestrowane && OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    // a window freed without closing (its owner went) is gone just the same
    if (!m_zamknieciePodane) {
        // The flag is shared with closeEvent(), so OknoZamkniete goes out once, whichever of the
        // two comes first.
        m_zamknieciePodane = true;
        Q_EMIT OknoZamkniete();
    }
}

// Builds the list side, the map side, the bar below the map and the status line, then connects
// them. The tool buttons all start in the row above the map; some are taken out again further
// down, into the zoom panel, over the map or into the lower bar. Handlers are connected after the
// starting values are set, because m_odswiezanie, which several of them use, does not exist yet.
void TOSledzenieMapaWew::zbuduj()
{
    setWindowTitle(Tekst(QStringLiteral("TytulOkna")));
    setMinimumSize(kNajmniejszyKlient);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    uklad->addWidget(split, 1);

    // the list
    auto *lewy = new QWidget(split);
    auto *ul = new QVBoxLayout(lewy);
    ul->setContentsMargins(2, 2, 2, 2);
    auto *przyciski = new QHBoxLayout;
    auto *bWyb = new QPushButton(Tekst(QStringLiteral("cb1")), lewy);
    bWyb->setObjectName(QStringLiteral("bWyb"));
    auto *bWybAll = new QPushButton(QStringLiteral("Wybierz wszystkie"), lewy);
    bWybAll->setObjectName(QStringLiteral("bWybAll"));
    m_szukaj = new QLineEdit(lewy);
    m_szukaj->setObjectName(QStringLiteral("eSzukaj"));
    m_szukaj->setPlaceholderText(QStringLiteral("Szukaj"));
    // the one-vehicle window and the end of the following, at the grid's right edge
    m_sbSzczegoly = new QToolButton(lewy);
    m_sbSzczegoly->setObjectName(QStringLiteral("sbSzczegoly"));
    m_sbSzczegoly->setText(QStringLiteral("i"));
    m_sbSzczegoly->setToolTip(QStringLiteral("Szczegóły pojazdu"));
    m_sbBrakCentr = new QToolButton(lewy);
    m_sbBrakCentr->setObjectName(QStringLiteral("sbBrakCentr"));
    m_sbBrakCentr->setText(QStringLiteral("×"));
    m_sbBrakCentr->setToolTip(QStringLiteral("Brak centrowania pojazdu"));
    auto *bOpcje = new QPushButton(QStringLiteral("Opcje"), lewy);
    bOpcje->setObjectName(QStringLiteral("bOpcje"));
    przyciski->addWidget(bWyb);
    przyciski->addWidget(bWybAll);
    przyciski->addWidget(bOpcje);
    przyciski->addWidget(m_szukaj, 1);
    przyciski->addWidget(m_sbSzczegoly);
    przyciski->addWidget(m_sbBrakCentr);
    ul->addLayout(przyciski);
    m_ekran = new TEkranSMW(*m_lista, lewy);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    // the column order and widths of the last window of the class, only the kinds the options show
    m_kolejnosc = ukladsmw::UstawKolejnoscKolumn(true);
    // The defaults go in first and the saved widths over them, so a kind without a saved width
    // still has one.
    m_szerokosci = ukladsmw::DomyslneSzerokosci();
    ukladsmw::WczytajSzerokosci(m_szerokosci);
    // The options must hold at least 16 column switches, since exactly that many are copied.
    std::array<bool, 16> pokazane{};
    std::copy_n(m_opcje.Kolumny.begin(), 16, pokazane.begin());
    m_ekran->UstawKolumny(ukladsmw::WidoczneKolumny(m_kolejnosc, pokazane), m_szerokosci);
    ul->addWidget(m_ekran, 1);
    connect(bWyb, &QPushButton::clicked, this, &TOSledzenieMapaWew::bWybClick);
    connect(bWybAll, &QPushButton::clicked, this, &TOSledzenieMapaWew::WybierzWszystkie);
    connect(bOpcje, &QPushButton::clicked, this, &TOSledzenieMapaWew::Opcje);
    // textEdited comes only from the user's typing, so a text set by the program does not start a
    // search.
    connect(m_szukaj, &QLineEdit::textEdited, this, [this] { m_lista->ZmianaSzukania(); });
    connect(m_ekran, &TEkranSMW::Sledzenie, this, [this](std::int32_t) {
        m_dane->DoPrzerysowania = true;
    });
    connect(m_ekran, &TEkranSMW::Podpowiedz, this, [this](const QString &t) { m_status1->setText(t); });
    // the list's popup: the removals; the details and the reports come with the commands
    m_ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menuListy = new QMenu(this);
    menuListy->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *usun = menuListy->addAction(Tekst(QStringLiteral("ppusun")));
    QAction *usunWszystkie = menuListy->addAction(Tekst(QStringLiteral("ppusunall")));
    menuListy->addSeparator();
    // the commands of the current row's vehicle; those whose window the program lacks disabled
    const auto biezacy = [this]() -> TRekPodgladuPojazdu * {
        // The grid counts rows from 0 and the list from 1, so grid row 0 asks for vehicle row 1.
        // The answer is null with no current row, and the callers test for that.
        const QModelIndex i = m_ekran->currentIndex();
        return i.isValid() ? m_lista->PojazdWiersza(i.row() + 1) : nullptr;
    };
    const auto zadanie = [this](bool wszystkie) {
        if (!Robocze::Potwierdz())
            return;
        // Taken once, so that all the vehicles are judged against the same moment.
        const TDateTime teraz = velmo::now();
        int obsluzone = 0;
        if (wszystkie) {
            // Walks all the records of the window, whatever is selected, and sends a request only
            // where WymagaZadaniaPozycji() finds one needed.
            for (const auto &p : m_dane->Pojazdy().lista())
                if (WymagaZadaniaPozycji(*p, teraz) && OTransmisjaDev)
                    OTransmisjaDev->WyslijSMSZgloszenia(p->Id, true);
            obsluzone = 1; // the message even for an empty list
        } else {
            for (const QModelIndex &i : m_ekran->selectionModel()->selectedRows())
                if (const TRekPodgladuPojazdu *p = m_lista->PojazdWiersza(i.row() + 1)) {
                    // Counts the selected vehicles, not the requests sent: three selected with one
                    // needing a request still give the message. With nothing selected the count
                    // stays 0 and no message comes.
                    ++obsluzone;
                    if (WymagaZadaniaPozycji(*p, teraz) && OTransmisjaDev)
                        OTransmisjaDev->WyslijSMSZgloszenia(p->Id, true);
                }
        }
        if (obsluzone > 0)
            Robocze::KomunikatOkna(0, 0, QStringLiteral("Wykonano rozkazy żądania pozycji"),
                                   QStringLiteral("Wykonano"));
    };
    connect(menuListy->addAction(QStringLiteral("Żądanie pozycji wybranych w trybie SMS")),
            &QAction::triggered, this, [zadanie] { zadanie(false); });
    connect(menuListy->addAction(QStringLiteral("Żądanie pozycji wszystkich w trybie SMS")),
            &QAction::triggered, this, [zadanie] { zadanie(true); });
    connect(menuListy->addAction(QStringLiteral("Szczegóły")), &QAction::triggered, this,
            [this, biezacy] {
                if (const TRekPodgladuPojazdu *p = biezacy())
                    SzczegolyPojazdu(p->Id);
            });
    // the vehicle editor (modal, feature PojazdyEd); the name is read again afterwards
    QAction *edycjaListy = menuListy->addAction(QStringLiteral("Edycja"));
    edycjaListy->setObjectName(QStringLiteral("EdycjaPojazdu"));
    edycjaListy->setEnabled(bool(hakiOkienNW().edycjaPojazdu));
    connect(edycjaListy, &QAction::triggered, this, [this, biezacy] {
        // The conditions are checked here again, not just in the entry's enabled state. A vehicle
        // also needs a serial number above 0, as the editor is opened by SN and not by Id.
        const TRekPodgladuPojazdu *p = biezacy();
        if (!p || p->SN <= 0 || !hakiOkienNW().edycjaPojazdu
            || !(m_uslugi.funkcja ? m_uslugi.funkcja(51) : velmo::CzyFunkcjaAktywna(51)))
            return;
        // Copied before the editor opens, because states and selections go on being processed
        // meanwhile and p may no longer point to a record afterwards.
        const std::int32_t id = p->Id;
        hakiOkienNW().edycjaPojazdu(p->SN);
        // the editor ran the event loop: the record is found again
        if (TRekPodgladuPojazdu *r = m_dane->Pojazd(id); r && OCacheDanychB)
            r->Nazwa = velmo::toCp1250(OCacheDanychB->NazwaPojazdu(id)).left(40);
        m_ekran->viewport()->update();
    });
    // Fills either menu: the vehicle is asked for when an entry is chosen, so the list passes its
    // current row and the map the vehicle under the mouse. It adds exactly three entries, and the
    // map menu relies on that number when it picks them out by position.
    const auto raporty = [this](QMenu *m, const std::function<TRekPodgladuPojazdu *()> &pojazd) {
        const std::pair<const char *, RaportPojazdu> r[] = {
                {"Pokaż raport dla tego pojazdu", RaportPojazdu::OdPoczatkuTygodnia},
                {"Raport za ostatnie 24 godziny", RaportPojazdu::Ostatnie24h},
                {"Raport za dziś", RaportPojazdu::Dzis}};
        for (const auto &[t, rodzaj] : r)
            connect(m->addAction(QString::fromUtf8(t)), &QAction::triggered, this, [this, pojazd, rodzaj] {
                if (const TRekPodgladuPojazdu *p = pojazd())
                    RaportDlaPojazdu(p->Id, rodzaj);
            });
    };
    raporty(menuListy, biezacy);
    // the SMS panel for the vehicle; the note editor and the terminal messaging panel are not in
    // the program yet
    const auto sms = [this](QMenu *m, auto pojazd) {
        // The entry is enabled by what is there while the menu is built, and the command is tested
        // again when chosen.
        const auto &polecenie = TONW_StanFloty::Polecenia().sms;
        QAction *a = m->addAction(QStringLiteral("Wyślij wiadomość"));
        a->setEnabled(bool(polecenie));
        connect(a, &QAction::triggered, this, [pojazd] {
            if (const TRekPodgladuPojazdu *p = pojazd(); p && TONW_StanFloty::Polecenia().sms)
                TONW_StanFloty::Polecenia().sms(p->Id);
        });
    };
    sms(menuListy, biezacy);
    // the vehicle note (modal) where the program has it
    const auto notatka = [this](QMenu *m, auto pojazd) {
        QAction *a = m->addAction(QStringLiteral("Notatka pojazdu"));
        a->setObjectName(QStringLiteral("NotatkaPojazdu"));
        a->setEnabled(bool(hakiOkienNW().notatkaPojazdu));
        // The hook and the serial number are tested at the moment of the click, since the vehicle
        // depends on which menu asked and on where the user pointed.
        connect(a, &QAction::triggered, this, [pojazd] {
            const TRekPodgladuPojazdu *p = pojazd();
            if (p && p->SN > 0 && hakiOkienNW().notatkaPojazdu)
                hakiOkienNW().notatkaPojazdu(p->SN);
        });
        return a;
    };
    // the terminal message panel for the vehicle (feature 85, a serial number above 0)
    const auto komunikacjaRQ = [this](QMenu *m, auto pojazd) {
        QAction *a = m->addAction(QStringLiteral("Komunikacja RQ1"));
        a->setObjectName(QStringLiteral("KomunikacjaRQ1"));
        // Three things must hold when the entry is chosen: a vehicle, an SN above 0 and an
        // available panel. A panel that cannot be had afterwards ends the command quietly.
        connect(a, &QAction::triggered, this, [this, pojazd] {
            const TRekPodgladuPojazdu *p = pojazd();
            if (!p || p->SN <= 0 || !PanelRQDostepny())
                return;
            if (IPanelKomunikacjiRQ *panel = panelRQ())
                PokazPanelRQ(*panel, p->SN);
        });
        return a;
    };
    QAction *notatkaListy = notatka(menuListy, biezacy);
    QAction *rqListy = komunikacjaRQ(menuListy, biezacy);
    // The state of these entries is worked out at each opening, because hooks and the user's
    // functions may come after the window was built.
    connect(menuListy, &QMenu::aboutToShow, this, [this, rqListy, notatkaListy, edycjaListy] {
        rqListy->setEnabled(PanelRQDostepny());
        notatkaListy->setEnabled(bool(hakiOkienNW().notatkaPojazdu));
        edycjaListy->setEnabled(bool(hakiOkienNW().edycjaPojazdu)
                                && (m_uslugi.funkcja ? m_uslugi.funkcja(51) : velmo::CzyFunkcjaAktywna(51)));
    });
    connect(menuListy->addAction(QStringLiteral("Kopiuj do schowka pozycję pojazdu")), &QAction::triggered,
            this, [biezacy] {
                // What goes to the clipboard is the address found for the position, not its
                // coordinates.
                if (const TRekPodgladuPojazdu *p = biezacy()) {
                    const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
                    QGuiApplication::clipboard()->setText(
                            cacheGeoGlowny().AdresZWspolrzednych(g.lon, g.lat).PelnyAdres);
                }
            });
    connect(menuListy->addAction(QStringLiteral("Zaawansowane czasy kierowcy z tacho")), &QAction::triggered,
            this, [this, biezacy] {
                // Only the two lowest bits of TAC() are passed on, so a value of 6 hands over 2.
                if (const TRekPodgladuPojazdu *p = biezacy())
                    TOShowDaneTacho3::Pokaz(this, p->Id, std::int32_t(p->Stan.DS1()), p->Stan.TAC() & 3);
            });
    connect(usun, &QAction::triggered, this, [this] {
        // The rows are collected before anything is removed, since a removal shifts those below
        // it. They are passed counted from 1: selected grid rows 0 and 2 become 1 and 3.
        std::vector<int> wiersze;
        for (const QModelIndex &i : m_ekran->selectionModel()->selectedRows())
            wiersze.push_back(i.row() + 1);
        // A refusal means the vehicle list is busy: the user is warned, nothing is tried again,
        // and the grid is refreshed either way.
        if (!m_lista->Usun(wiersze))
            ostrzezenieBlokady();
        m_ekran->Odswiez();
        m_dane->DoPrzerysowania = true;
    });
    connect(usunWszystkie, &QAction::triggered, this, [this] {
        if (!m_lista->UsunWszystkie())
            ostrzezenieBlokady();
        m_ekran->Odswiez();
        m_dane->DoPrzerysowania = true;
    });
    // The grid is a scroll area and gives this point relative to its viewport, so the viewport has
    // to do the mapping. Mapped from the grid itself, the menu would be off by the header's
    // height.
    connect(m_ekran, &QWidget::customContextMenuRequested, this,
            [this, menuListy](const QPoint &p) { menuListy->popup(m_ekran->viewport()->mapToGlobal(p)); });

    // the map
    auto *prawy = new QWidget(split);
    auto *up = new QVBoxLayout(prawy);
    up->setContentsMargins(0, 0, 0, 0);
    up->setSpacing(1);
    auto *narzedzia = new QHBoxLayout;
    // Makes a tool button and puts it at the end of the row above the map, so the order of the
    // calls is the order on the screen.
    const auto narzedzie = [prawy, narzedzia](const char *nazwa, const QString &tekst, const QString &podp,
                                              bool przelacznik) {
        auto *b = new QToolButton(prawy);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolTip(podp);
        b->setCheckable(przelacznik);
        narzedzia->addWidget(b);
        return b;
    };
    m_sbL = narzedzie("sbL", QString(), QStringLiteral("Zwiń lub rozwiń listę pojazdów"), false);
    m_sbL->setArrowType(Qt::LeftArrow);
    m_sb1 = narzedzie("SpeedButton1", QStringLiteral("−"), QStringLiteral("Pomniejsz"), false);
    m_sb2 = narzedzie("SpeedButton2", QStringLiteral("+"), QStringLiteral("Powiększ"), false);
    m_sbWszystkie = narzedzie("XPSpeedButton10", QStringLiteral("Wszystkie"),
                              QStringLiteral("Pokaż wszystkie pojazdy"), false);
    m_sbSel = narzedzie("SBSel", QStringLiteral("Zaznacz"), QStringLiteral("Pokaż zaznaczenie"), true);
    m_sbOdl = narzedzie("sbOdl", QStringLiteral("Odległość"), QStringLiteral("Wyznacz odległość"), true);
    m_sbZazWK = narzedzie("sbZazWK", QStringLiteral("Wielokąt"), QStringLiteral("Twórz obszar wielokąt"), true);
    // the polygon tool hands its shape to the area editor: only while that editor exists
    m_sbZazWK->setEnabled(OEdycjaObszarow != nullptr || bool(m_uslugi.mapa.nowyObszar));
    m_lOdl = new QLabel(QStringLiteral("Odległość"), prawy);
    m_lOdl->setObjectName(QStringLiteral("lOdl"));
    m_lOdl->setMinimumWidth(90);
    narzedzia->addWidget(m_lOdl);
    m_lTrasa = new QLabel(QStringLiteral("Długość trasy"), prawy);
    m_lTrasa->setObjectName(QStringLiteral("lTrasaDystans"));
    narzedzia->addWidget(m_lTrasa);
    narzedzia->addStretch(1);
    m_sbMC = narzedzie("sbMC", QStringLiteral("M"), QStringLiteral("VuzIvivor"), true);
    m_sbSat = narzedzie("sbSaat", QStringLiteral("S"), QStringLiteral("Widok satelity"), true);
    m_sbWydruk = narzedzie("XPSpeedButton1", QStringLiteral("Drukuj"), Tekst(QStringLiteral("hWydruk")), false);
    m_bSzukaj = new QPushButton(QStringLiteral("Szukaj adresu"), prawy);
    m_bSzukaj->setObjectName(QStringLiteral("bSzukaj"));
    // Only the starting state: pokazZrodloMapy(), called near the end of this method, decides by
    // the map source.
    m_bSzukaj->setEnabled(false); // the address search of the map sources 1 and 2
    narzedzia->addWidget(m_bSzukaj);
    up->addLayout(narzedzia);

    auto *srodek = new QHBoxLayout;
    m_pole = new TPoleMapySMW(*m_mapa, prawy);
    // the map's popup: only "Pozostaw tylko widoczne na ekranie" before the commands arrive;
    // detached while a distance is measured
    m_pole->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menuMapy = new QMenu(this);
    menuMapy->setObjectName(QStringLiteral("PopupMenu2a"));
    // the vehicle under the mouse and the clicked point when the menu opened
    const auto pojazdMenu = [this]() -> TRekPodgladuPojazdu * { return m_dane->Pojazd(m_pojazdMenu); };
    // Gathers the menu entries that make sense only with a vehicle under the mouse; aboutToShow
    // switches them together.
    std::vector<QAction *> pojazdowe;
    QAction *rqMapy = nullptr;
    QAction *notatkaMapy = nullptr;
    {
        QMenu *m = menuMapy;
        // The entries are found by position, not by name: raporty() adds three and sms() the
        // fourth, so with przed = 0 the reports are 0 to 2 and the SMS command is 3. A new entry
        // placed between those calls would shift the numbers.
        const std::size_t przed = m->actions().size();
        raporty(m, pojazdMenu);
        sms(m, pojazdMenu);
        notatkaMapy = notatka(m, pojazdMenu);
        rqMapy = komunikacjaRQ(m, pojazdMenu);
        for (std::size_t i = przed; i < przed + 3; ++i)
            pojazdowe.push_back(m->actions()[qsizetype(i)]);
        // the SMS command too, where the panel is there: only with a vehicle under the mouse
        if (TONW_StanFloty::Polecenia().sms)
            pojazdowe.push_back(m->actions()[qsizetype(przed + 3)]);
    }
    QAction *trasaOdPojazdu = menuMapy->addAction(QStringLiteral("Wyznacz trasę od pozycji pojazdu"));
    connect(trasaOdPojazdu, &QAction::triggered, this, [this] {
        // The clicked point becomes the start. With an end already set the route is worked out at
        // once, otherwise only the map is redrawn. A longitude of 0 stands for a point not set,
        // here and in the other route commands.
        m_mapa->PoczatekTrasy = klikniety();
        if (m_mapa->KoniecTrasy.Dlugosc != 0)
            m_mapa->PrzeliczTrase();
        else
            m_mapa->OdswiezMape(false);
        m_lTrasa->setText(m_mapa->TekstTrasy());
    });
    menuMapy->addSeparator();
    connect(menuMapy->addAction(QStringLiteral("Twórz obszar")), &QAction::triggered, this,
            [this] { m_mapa->ZacznijProstokat(m_mapa->KlikX, m_mapa->KlikY); });
    menuMapy->addSeparator();
    connect(menuMapy->addAction(QStringLiteral("Ustaw ten widok mapy jako domyślny na starcie")),
            &QAction::triggered, this, [this] {
                if (!oglowny)
                    return;
                // The three fields are filled first because ZapiszSrodekMapy() takes no arguments
                // and works from the main object.
                oglowny->SrodekMapySzer = m_mapa->SrodekSz;
                oglowny->SrodekMapyDl = m_mapa->SrodekDl;
                oglowny->SrodekMapyZoom = m_mapa->Skala;
                // a failure is told, never reported as done
                if (!oglowny->ZapiszSrodekMapy()) {
                    Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można zapisać pliku CenterLocalization.cfg"),
                                           QStringLiteral("Błąd"));
                    return;
                }
                Robocze::KomunikatOkna(0, 0, QStringLiteral("Ustawiono nową pozycję mapy"), QStringLiteral("Wykonano"));
            });
    connect(menuMapy->addAction(QStringLiteral("Kopiuj współrzędne")), &QAction::triggered, this, [this] {
        const TPunktTrasy p = klikniety();
        if (oglowny)
            oglowny->KopiujWspolrzedne(p.Szerokosc, p.Dlugosc);
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Współrzędne skopiowane"), QStringLiteral("Wykonano"));
    });
    menuMapy->addSeparator();
    connect(menuMapy->addAction(QStringLiteral("Pokaż na Google Maps")), &QAction::triggered, this, [this] {
        const TPunktTrasy p = klikniety();
        // The address of the public map comes from the configuration; without one the command does
        // nothing.
        const QString host = oglowny ? oglowny->ConfigCfg.MapaPubliczna_Adres : QString();
        if (!host.isEmpty())
            velmo::ui().openDocument(AdresMapyPublicznej(host, p.Szerokosc, p.Dlugosc));
    });
    connect(menuMapy->addAction(QStringLiteral("Pokaż najbliższe pojazdy")), &QAction::triggered, this,
            [this] { pokazNajblizsze(klikniety()); });
    menuMapy->addSeparator();
    connect(menuMapy->addAction(QStringLiteral("Odśwież mapę")), &QAction::triggered, this, [this] {
        m_mapa->StanMapy = 0;
        m_mapa->OdswiezMape(true);
    });
    menuMapy->addSeparator();
    // Shared by the route commands that only change points: it redraws and refreshes the text
    // without working out a new route.
    const auto trasaZmieniona = [this] {
        m_mapa->OdswiezMape(false);
        m_lTrasa->setText(m_mapa->TekstTrasy());
    };
    connect(menuMapy->addAction(QStringLiteral("Początek trasy")), &QAction::triggered, this,
            [this, trasaZmieniona] {
                m_mapa->PoczatekTrasy = klikniety();
                trasaZmieniona();
            });
    connect(menuMapy->addAction(QStringLiteral("Koniec trasy")), &QAction::triggered, this,
            [this, trasaZmieniona] {
                m_mapa->KoniecTrasy = klikniety();
                trasaZmieniona();
            });
    QAction *punktPosredni = menuMapy->addAction(QStringLiteral("Punkt pośredni trasy"));
    connect(punktPosredni, &QAction::triggered, this, [this, trasaZmieniona] {
        // Uses the index that aboutToShow stored for this opening of the menu, which is how the
        // function knows whether an existing point was clicked.
        PunktPosredni(*m_mapa, m_wskazanyPunkt, klikniety());
        trasaZmieniona();
    });
    QAction *przelicz = menuMapy->addAction(QStringLiteral("Przelicz trasę"));
    connect(przelicz, &QAction::triggered, this, [this, trasaZmieniona] {
        // One entry with two jobs. With no intermediate point under the click it works out the
        // route, provided both ends are set. With one there, it moves that point to another place
        // in the order.
        if (m_wskazanyPunkt < 0) {
            if (m_mapa->PoczatekTrasy.Dlugosc != 0 && m_mapa->KoniecTrasy.Dlugosc != 0) {
                m_mapa->PrzeliczTrase();
                m_lTrasa->setText(m_mapa->TekstTrasy());
            } else {
                trasaZmieniona();
            }
            return;
        }
        // With fewer than two intermediate points there is no other place to move to.
        const int n = int(m_mapa->PunktyPosrednieTrasy.size());
        if (n < 2)
            return;
        QStringList numery;
        for (int i = 1; i <= n; ++i)
            numery << QString::number(i);
        TOWyborZListy d(this);
        d.setWindowTitle(QStringLiteral("Na które miejsce przenieść?"));
        d.ListBox1->addItems(numery);
        d.exec();
        // The list shows the places from 1 and its rows count from 0, so picking the second line,
        // row 1, passes place 2. Without a chosen row the answer is -1 and nothing moves.
        if (d.Wynik == 1 && d.ListBox1->currentRow() >= 0
            && ZamienPunktPosredni(*m_mapa, m_wskazanyPunkt, d.ListBox1->currentRow() + 1))
            trasaZmieniona();
    });
    connect(menuMapy->addAction(QStringLiteral("Usuń trasę")), &QAction::triggered, this, [this, trasaZmieniona] {
        UsunTrase(*m_mapa);
        trasaZmieniona();
        // Comes after trasaZmieniona(), which would otherwise overwrite this caption with the text
        // of the route just removed.
        m_lTrasa->setText(QStringLiteral("Długość trasy"));
    });
    auto *korytarz = menuMapy->addAction(QStringLiteral("Zapisz jako korytarz"));
    korytarz->setObjectName(QStringLiteral("ZapiszJakoKorytarz"));
    connect(korytarz, &QAction::triggered, this, [this] { ZapiszJakoKorytarz(); });
    // the planned route or the clicked point into the terminal message being written
    QAction *wyslijTrase = menuMapy->addAction(QStringLiteral("Wyślij trasę do kierowcy"));
    wyslijTrase->setObjectName(QStringLiteral("WyslijTraseDoKierowcy"));
    QAction *wyslijPunkt = menuMapy->addAction(QStringLiteral("Wyślij punkt docelowy do kierowcy"));
    wyslijPunkt->setObjectName(QStringLiteral("WyslijPunktDoKierowcy"));
    // whether a vehicle was under the mouse when the menu opened
    auto podMyszaMenu = std::make_shared<bool>(false);
    // Both ends must be set, or there is no route to send. The flag is held through a shared
    // pointer because it outlives this method: aboutToShow writes it and the two sending commands
    // read it.
    connect(wyslijTrase, &QAction::triggered, this, [this, podMyszaMenu] {
        if (!PanelRQDostepny() || m_mapa->PoczatekTrasy.Dlugosc == 0 || m_mapa->KoniecTrasy.Dlugosc == 0)
            return;
        if (IPanelKomunikacjiRQ *panel = panelRQ())
            WyslijTraseDoPanelu(*panel, snDlaPaneluRQ(*podMyszaMenu), *m_mapa);
    });
    connect(wyslijPunkt, &QAction::triggered, this, [this, podMyszaMenu] {
        if (!PanelRQDostepny())
            return;
        if (IPanelKomunikacjiRQ *panel = panelRQ())
            WyslijPunktDoPanelu(*panel, snDlaPaneluRQ(*podMyszaMenu), klikniety());
    });
    menuMapy->addSeparator();
    QAction *widoczne = menuMapy->addAction(QStringLiteral("Pozostaw tylko widoczne na ekranie"));
    connect(menuMapy, &QMenu::aboutToShow, this,
            [this, pojazdowe, rqMapy, notatkaMapy, podMyszaMenu, trasaOdPojazdu, punktPosredni, przelicz, wyslijTrase,
             wyslijPunkt] {
                // With no vehicle under the mouse m_pojazdMenu keeps its old value; the flag next
                // to it and the disabled entries are what keep that old vehicle from being used.
                const std::int32_t podMysza = m_odswiezanie->WierszPodMysza;
                if (podMysza > 0)
                    m_pojazdMenu = podMysza;
                *podMyszaMenu = podMysza > 0;
                const bool rq = PanelRQDostepny();
                // StanMenuMapy() decides which entries apply and what the two changing ones are
                // called; it gets a projection so that it can compare route points with the
                // clicked pixel.
                const TStanMenuMapy st = StanMenuMapy(
                        podMysza > 0, *m_mapa, QPoint(m_mapa->KlikX, m_mapa->KlikY),
                        [this](const TPunktTrasy &p) { return m_mapa->Mapa().PunktNaPiksel(p.Dlugosc, p.Szerokosc); },
                        rq);
                for (QAction *a : pojazdowe)
                    a->setEnabled(st.pojazd);
                rqMapy->setEnabled(st.pojazd && rq);
                notatkaMapy->setEnabled(st.pojazd && bool(hakiOkienNW().notatkaPojazdu));
                trasaOdPojazdu->setEnabled(st.trasaOdPojazdu);
                // Valid for this opening of the menu only; a negative value means that no
                // intermediate point was hit.
                m_wskazanyPunkt = st.wskazanyPunkt;
                punktPosredni->setText(st.punktPosredni);
                przelicz->setText(st.przelicz);
                wyslijTrase->setEnabled(st.wyslijTrase);
                wyslijPunkt->setEnabled(st.wyslijPunkt);
            });
    connect(widoczne, &QAction::triggered, this, [this] {
        // Gives a vehicle's pixel in the present view, or false for one without a position, in
        // which case x and y are left alone.
        const auto piksel = [this](const TRekPodgladuPojazdu &p, int &x, int &y) {
            if (!TSledzenieMapaWewLogika::MaPozycje(p.Stan))
                return false;
            const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p.Stan);
            const QPoint q = m_mapa->Mapa().PunktNaPiksel(g.lon, g.lat);
            x = q.x();
            y = q.y();
            return true;
        };
        // Visible means inside the map picture, measured from 0 to its width and height in pixels.
        if (!m_lista->PozostawWidoczne(piksel, m_mapa->Szerokosc(), m_mapa->Wysokosc()))
            ostrzezenieBlokady();
        m_ekran->Odswiez();
        m_dane->DoPrzerysowania = true;
    });
    connect(m_pole, &QWidget::customContextMenuRequested, this, [this, menuMapy](const QPoint &p) {
        if (m_mapa->PopupOdlaczony())
            return;
        if (m_mapa->TrybWielokata)
            return; // the polygon tool's right button belongs to the list's popup
        menuMapy->popup(m_pole->mapToGlobal(p));
    });
    m_pole->Kredyt = TOdswiezanieSMW::TekstKredytu(false);
    srodek->addWidget(m_pole, 1);
    m_sbSkala = new QSlider(Qt::Vertical, prawy);
    m_sbSkala->setObjectName(QStringLiteral("sbSkala"));
    // The range goes before the value, because a slider forces its value into the range it has at
    // that moment. The slot is not connected yet, so setting the value starts no zoom.
    m_sbSkala->setRange(TMapaSMWLogika::kSkalaMin, TMapaSMWLogika::kSkalaMax);
    m_sbSkala->setValue(m_mapa->Skala);
    // Turns the vertical slider round, so its smallest value is at the top.
    m_sbSkala->setInvertedAppearance(true);
    // the zoom panel and the list button lie over the map
    m_panelSkali = new QWidget(prawy);
    m_panelSkali->setObjectName(QStringLiteral("PanelSkali"));
    m_panelSkali->setAutoFillBackground(true); // legible over any map
    auto *ps = new QVBoxLayout(m_panelSkali);
    ps->setContentsMargins(0, 0, 0, 0);
    ps->setSpacing(1);
    // Leaving the tool row does not delete a button or change its parent; it only stops that
    // layout from placing it.
    for (QToolButton *b : {m_sb2, m_sb1}) {
        narzedzia->removeWidget(b);
        b->setFixedSize(22, 22);
    }
    ps->addWidget(m_sb2, 0, Qt::AlignHCenter);
    ps->addWidget(m_sbSkala, 0, Qt::AlignHCenter);
    ps->addWidget(m_sb1, 0, Qt::AlignHCenter);
    m_sbSkala->setFixedHeight(160);
    m_panelSkali->setFixedWidth(22);
    // No layout looks after the panel, so it must take its size here; its place comes from
    // polozNaMapie().
    m_panelSkali->adjustSize();
    narzedzia->removeWidget(m_sbL);
    m_sbL->setFixedSize(18, 18);
    up->addLayout(srodek, 1);

    auto *pola = new QHBoxLayout;
    // Makes a check box bound to a bool member through the pointer. The pair is kept in m_pola so
    // that Opcje() can write the members back into the boxes. The state is set before the signal
    // is connected, since ZmianaOpcji() would reach m_odswiezanie, which does not exist yet.
    const auto pole = [this, prawy, pola](const char *nazwa, const QString &tekst, bool *wartosc) {
        auto *c = new QCheckBox(tekst, prawy);
        c->setObjectName(QString::fromLatin1(nazwa));
        c->setChecked(*wartosc);
        pola->addWidget(c);
        m_pola.emplace_back(c, wartosc);
        // the tails and stops wait for the relay, not for the zoom timer
        const bool odliczanie = wartosc != &m_ogony && wartosc != &m_wyrPost;
        connect(c, &QCheckBox::toggled, this, [this, wartosc, odliczanie](bool on) {
            *wartosc = on;
            ZmianaOpcji(odliczanie);
        });
    };
    // The order of these calls fixes the index of each box in m_pola, and widocznoscPol() finds
    // the matching switch by that index. A box added or moved here needs its place in that table
    // as well.
    pole("cbObszary", QStringLiteral("Obszary"), &m_opcje.Obszary);
    pole("cbobszarys", QStringLiteral("Stałe"), &m_opcje.Stale);
    pole("cbStrefy", QStringLiteral("Strefy"), &m_opcje.Strefy);
    pole("cbNazwyObs", QStringLiteral("Nazwy obszarów"), &m_opcje.NazwyObszarow);
    pole("cbDrogiPlatne", QStringLiteral("Drogi płatne"), &m_opcje.DrogiPlatne);
    pole("cbKorytarze", QStringLiteral("Korytarze"), &m_opcje.Korytarze);
    pole("cbDanePojazdow", QStringLiteral("Dane pojazdów"), &m_opcje.DanePojazdow);
    pole("cbDaneRQ1", QStringLiteral("Dane Komunikatora RQ"), &m_opcje.DaneRQ);
    pole("cbDaneTacho", QStringLiteral("Dane tacho"), &m_opcje.DaneTacho);
    pole("cbNotkiPoj", QStringLiteral("Notatki"), &m_opcje.Notatki);
    pole("cbOgony", QStringLiteral("Ślady"), &m_ogony);
    pole("cbWyrPost", QStringLiteral("Postoje"), &m_wyrPost);
    pole("cbRejestracja", QStringLiteral("Rejestracje"), &m_opcje.Rejestracja);
    // the zones are a part of the areas: only with them
    auto *cbObszary = findChild<QCheckBox *>(QStringLiteral("cbObszary"));
    auto *cbStrefy = findChild<QCheckBox *>(QStringLiteral("cbStrefy"));
    // toggled reports only later changes, so the starting state is copied by hand.
    cbStrefy->setEnabled(cbObszary->isChecked());
    connect(cbObszary, &QCheckBox::toggled, cbStrefy, &QWidget::setEnabled);
    connect(cbStrefy, &QCheckBox::toggled, this, [this](bool on) {
        // The switch is set before the areas are read again, so that the reading already goes by
        // the new value.
        if (m_obszary)
            m_obszary->PokazStrefy = on;
        // This tests the service the caller gave, not the default made in the constructor, which
        // lives in the map logic's copy.
        if (m_uslugi.mapa.wczytajObszary)
            m_uslugi.mapa.wczytajObszary();
        else if (m_obszary)
            m_obszary->WczytajObszary(false);
    });
    // the tails and stops are drawn from the relay's recent positions: fetched when it has none
    for (const char *nazwa : {"cbOgony", "cbWyrPost"})
        connect(findChild<QCheckBox *>(QString::fromLatin1(nazwa)), &QCheckBox::toggled, this, [this](bool on) {
            // Both services can be called without a test, as the constructor gave them a default.
            // Switching a box off fetches nothing.
            if (on && !m_uslugi.ogonyWczytane())
                m_uslugi.odswiezOgony();
        });
    pola->addStretch(1);
    // the bar below the map: printing, the polygon, the address search, the distance with the
    // route and distance texts, then the map check boxes; "sbD" hides and shows it
    m_pasekDolny = new QWidget(prawy);
    m_pasekDolny->setObjectName(QStringLiteral("PasekDolny"));
    auto *pd = new QVBoxLayout(m_pasekDolny);
    pd->setContentsMargins(0, 1, 0, 0);
    pd->setSpacing(1);
    auto *rzad = new QHBoxLayout;
    // Takes these six out of the row above the map; the order here is their order in the lower
    // bar.
    for (QWidget *w : std::initializer_list<QWidget *>{m_sbWydruk, m_sbZazWK, m_bSzukaj, m_sbOdl,
                                                       m_lTrasa, m_lOdl}) {
        narzedzia->removeWidget(w);
        rzad->addWidget(w);
    }
    rzad->addStretch(1);
    pd->addLayout(rzad);
    pd->addLayout(pola);
    up->addWidget(m_pasekDolny);
    m_sbD = new QToolButton(prawy);
    m_sbD->setObjectName(QStringLiteral("sbD"));
    m_sbD->setToolTip(QStringLiteral("Pokaż lub ukryj pasek pod mapą"));
    m_sbD->setFixedSize(18, 18);
    // The buttons and the zoom panel that lie over the map belong to no layout, so eventFilter()
    // moves them whenever the paint box moves or changes its size.
    m_pole->installEventFilter(this);
    widocznoscPol();
    split->addWidget(lewy);
    split->addWidget(prawy);
    // When the window grows, the map gets the extra width and the list keeps its own.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    ukladsmw::TUkladPaneli uklad0;
    // Set before the file is read, so it holds when the file has no width.
    uklad0.SzerokoscPanelu = 560;
    // the bar below the map is shown until its file says otherwise
    uklad0.UkladPaneli = true;
    ukladsmw::WczytajUklad(uklad0);
    // A width under 10 was saved with the list collapsed. It is replaced by 560, so the window
    // always opens with its list.
    split->setSizes({uklad0.SzerokoscPanelu >= 10 ? uklad0.SzerokoscPanelu : 560, 900});
    m_szerokoscListy = uklad0.SzerokoscListy;
    m_ukladPaneli = uklad0.UkladPaneli;
    uloz();
    m_split = split;

    auto *pasek = new QHBoxLayout;
    pasek->setContentsMargins(4, 1, 4, 1);
    m_status1 = new QLabel(this);
    m_status2 = new QLabel(this);
    m_status1->setMinimumWidth(300);
    pasek->addWidget(m_status1);
    pasek->addWidget(m_status2, 1);
    uklad->addLayout(pasek);

    m_lObszMysz2 = new QLabel(this);
    m_lObszMysz2->setObjectName(QStringLiteral("lObszMysz2"));
    m_lObszMysz2->setAutoFillBackground(true);
    m_lObszMysz2->setStyleSheet(QStringLiteral("background: rgb(255,243,139); color: black;"));
    m_lObszMysz2->hide();

    connect(m_sb1, &QToolButton::clicked, this, [this] {
        m_mapa->Pomniejsz();
        // The zoom is already done. With its signal let through, the slider would report the new
        // value to ZmianaSuwaka() as another change.
        const QSignalBlocker b(m_sbSkala);
        m_sbSkala->setValue(m_mapa->Skala);
    });
    connect(m_sb2, &QToolButton::clicked, this, [this] {
        m_mapa->Powieksz();
        const QSignalBlocker b(m_sbSkala);
        m_sbSkala->setValue(m_mapa->Skala);
    });
    connect(m_sbWszystkie, &QToolButton::clicked, this, &TOSledzenieMapaWew::PokazWszystkiePojazdy);
    connect(m_sbWydruk, &QToolButton::clicked, this, &TOSledzenieMapaWew::Wydruk);
    connect(m_sbBrakCentr, &QToolButton::clicked, this, &TOSledzenieMapaWew::BrakCentrowania);
    connect(m_sbSzczegoly, &QToolButton::clicked, this, [this] {
        // with a linked window the button closes it whatever the row; else the current row's vehicle
        if (m_oknoPojazdu && m_oknoPojazdu->isVisible()) {
            // The id is not looked at here: while the linked window is visible, SzczegolyPojazdu()
            // closes it and returns.
            SzczegolyPojazdu(-1);
            return;
        }
        const QModelIndex i = m_ekran->currentIndex();
        if (const TRekPodgladuPojazdu *p = i.isValid() ? m_lista->PojazdWiersza(i.row() + 1) : nullptr)
            SzczegolyPojazdu(p->Id);
    });
    connect(m_sbSkala, &QSlider::valueChanged, this, [this](int v) { m_mapa->ZmianaSuwaka(v); });
    connect(m_pole, &TPoleMapySMW::Klik, this, &TOSledzenieMapaWew::KlikMapy);
    connect(m_sbL, &QToolButton::clicked, this, &TOSledzenieMapaWew::ZwinListe);
    connect(m_sbD, &QToolButton::clicked, this, &TOSledzenieMapaWew::PrzelaczPasek);
    connect(m_bSzukaj, &QPushButton::clicked, this, [this] {
        // The last point found is cleared first, so a search without a result leaves no old mark.
        m_mapa->PunktSz = m_mapa->PunktDl = 0;
        double sz = 0, dl = 0;
        // The callback may be called after this window has gone, hence the guarded pointer. It
        // delivers the longitude first, while PunktZWyszukiwania() takes the latitude first, so
        // the two are swapped on the way.
        QPointer<TOSledzenieMapaWew> ja(this);
        const int wynik = m_mapa->Mapa().SzukajAdresu(
                sz, dl, [ja](double d, double s) {
                    if (ja)
                        ja->PunktZWyszukiwania(s, d);
                },
                this);
        // Covers an answer given at once through sz and dl. Both still 0 means that nothing was
        // filled in.
        if (wynik == 0 && (sz != 0 || dl != 0))
            PunktZWyszukiwania(sz, dl);
    });
    connect(m_sbMC, &QToolButton::clicked, this, [this] { UstawZrodloMapy(2); });
    connect(m_sbSat, &QToolButton::clicked, this, [this] { UstawZrodloMapy(3); });
    pokazZrodloMapy();
    connect(m_sbSel, &QToolButton::toggled, this, [this](bool on) {
        // the selection zoom ends the following and any rectangle being drawn
        m_mapa->TworzenieProstokata = 0;
        m_mapa->ZaznaczanieWToku = false;
        m_lista->SledzonyId = 0;
        m_mapa->UstawTrybZaznaczenia(on);
    });
    connect(m_sbOdl, &QToolButton::toggled, this, [this](bool on) {
        // Measuring and drawing a rectangle both use the mouse on the map, so a rectangle under
        // way is dropped.
        m_mapa->TworzenieProstokata = 0;
        m_mapa->UstawTrybPomiaru(on);
        m_lOdl->setText(m_mapa->TekstPomiaru());
    });
    connect(m_sbZazWK, &QToolButton::toggled, this, [this](bool on) {
        m_mapa->UstawTrybWielokata(on);
        m_pole->setCursor(on ? Qt::CrossCursor : Qt::OpenHandCursor);
    });
    connect(m_pole, &TPoleMapySMW::Rozmiar, this, [this](int w, int h) {
        // The logic learns the size at once but the picture waits. Dragging the window's edge
        // sends many sizes, and each puts the countdown back to 2, so the map is redrawn after the
        // dragging ends.
        m_mapa->UstawRozmiar(w, h);
        m_mapa->OdliczanieSkali = 2; // the picture of the new size two zoom ticks later
    });
    connect(m_pole, &TPoleMapySMW::Ruch, this, [this](int x, int y) {
        // The refresh logic finds what lies under the pointer first; the texts and buttons are
        // then brought in line with the map's tools.
        m_odswiezanie->RuchMyszy(x, y);
        m_lOdl->setText(m_mapa->TekstPomiaru());
        // the tools leave their mode by themselves: the buttons follow
        const QSignalBlocker a(m_sbOdl), b(m_sbZazWK), c(m_sbSel);
        // The three blockers above cover these calls: a toggled signal would switch the tool's
        // mode again from within its own update.
        m_sbOdl->setChecked(m_mapa->TrybPomiaru);
        m_sbZazWK->setChecked(m_mapa->TrybWielokata);
        m_sbSel->setChecked(m_mapa->TrybZaznaczenia);
        m_lTrasa->setText(m_mapa->TekstTrasy());
    });
}

void TOSledzenieMapaWew::ZmianaOpcji(bool odliczanie)
{
    // Copies the window's switches to the three places that use them: the layer options, the list
    // settings and the map logic. The colours and the validity time are read from the saved
    // record, so a dialog has to write its settings before this call.
    TOpcjeWarstwySMW &o = m_odswiezanie->Opcje;
    o.Korytarze = m_opcje.Korytarze;
    o.DrogiPlatne = m_opcje.DrogiPlatne;
    o.Slady = m_ogony;
    o.Postoje = m_wyrPost;
    o.DanePojazdow = m_opcje.DanePojazdow;
    o.DaneRQ = m_opcje.DaneRQ;
    o.DaneTacho = m_opcje.DaneTacho;
    o.Notatki = m_opcje.Notatki;
    o.Rejestracja = m_opcje.Rejestracja;
    const TRekSMW smw = TRekSMW::Wczytaj();
    o.WyswTlo = smw.WyswTlo;
    o.WyswNapis = smw.WyswNapis;
    o.WybrTlo = smw.WybrTlo;
    o.WybrNapis = smw.WybrNapis;
    o.CzasWaznosciRQ = smw.CzasWaznosciRQ;
    o.Ogony.Czytaj();
    o.KlasyPostoju.Czytaj();
    m_lista->Ustawienia.Rejestracja = m_opcje.Rejestracja;
    m_mapa->ObszaryWlaczone = m_opcje.Obszary || m_opcje.Stale;
    m_mapa->OdSkali = m_opcje.OdSkali;
    m_dane->DoPrzerysowania = true;
    // The larger value wins: a countdown of 2 started by a resize stays 2, and only 0 is raised to
    // 1. The boxes for the tails and the stops pass false and leave the countdown alone.
    if (odliczanie)
        m_mapa->OdliczanieSkali = std::max(m_mapa->OdliczanieSkali, 1);
}

void TOSledzenieMapaWew::zapiszOpcje()
{
    // A failure is logged and the rest is still saved, since the column and panel layouts do not
    // depend on it.
    if (!m_opcje.Zapisz())
        TraceBledySledzenia(QStringLiteral("a22: opcje mapy nie zapisane"));
    // the widths of the kinds shown now; the others keep what was read
    for (int c = 0; c < m_ekran->Model().columnCount(); ++c) {
        // Widths are stored by kind and not by position, because the user may reorder or hide
        // columns. A kind outside the table is skipped.
        const int rodzaj = m_ekran->Model().Rodzaj(c);
        if (rodzaj >= 0 && rodzaj < ukladsmw::kRodzaje)
            m_szerokosci[std::size_t(rodzaj)] = m_ekran->columnWidth(c);
    }
    ukladsmw::ZapiszKolumny(m_kolejnosc, m_szerokosci);
    zapiszUklad();
}

void TOSledzenieMapaWew::zapiszUklad()
{
    ukladsmw::TUkladPaneli u;
    // Two widths are kept: the panel's present one, which is 0 while the list is collapsed, and
    // the one ZwinListe() remembered for opening it again.
    u.SzerokoscPanelu = m_split ? m_split->sizes().value(0) : 0;
    u.SzerokoscListy = m_szerokoscListy;
    u.UkladPaneli = m_ukladPaneli;
    ukladsmw::ZapiszUklad(u);
}

void TOSledzenieMapaWew::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    // An exception stays here and is logged, so one vehicle's state cannot break the delivery in
    // the caller.
    try {
        m_dane->NowyStanPojazdu(idPojazdu, stan);
    } catch (const std::exception &e) {
        TraceBledySledzenia(QStringLiteral("a23: ") + QString::fromUtf8(e.what()));
    }
}

void TOSledzenieMapaWew::Pokaz()
{
    show();
    raise();
    activateWindow();
}

void TOSledzenieMapaWew::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_odswiezanie->LicznikGeokodowania = TOdswiezanieSMW::kLicznikPoPokazaniu;
    m_odswiezanie->LicznikPodpowiedzi = 100;
    // The first show starts this timer; when shown again while it runs, its rhythm is not
    // disturbed.
    if (!Timer1.isActive())
        Timer1.start();
    m_mapa->TworzenieProstokata = 0;
    // the place of the last window of the class, before docking: it stays when there is no main
    // window to dock under; a show after a minimise keeps where the window is
    if (!e->spontaneous())
        ustawPolozenie();
    if (m_uslugi.zarejestrowane && OOGlowneVL && OOGlowneVL->isVisible()) {
        velmo::placeUnderMainWindow(this);
        OOGlowneVL->DodajPrzyciskOkna(this, QStringLiteral("Śledzenie "), true, kPodgladPozycji);
    }
    // The order counts: the size first, then the map in that size, then the vehicles drawn on that
    // map.
    m_mapa->UstawRozmiar(m_pole->width(), m_pole->height());
    m_mapa->StanMapy = 0;
    m_mapa->OdswiezMape(true);
    // the vehicles at once, not half a second later
    m_odswiezanie->RysujWarstwePojazdow(true);
    // The layer has just been drawn, so the next tick need not draw it again.
    m_dane->DoPrzerysowania = false;
}

// The size is empty when there is no screen at all, and both callers test for that.
static QSize rozmiarEkranu(const QWidget *w)
{
    // the whole screen, not its work area: the stored places are measured against it
    const QScreen *ekran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return ekran ? ekran->geometry().size() : QSize();
}

void TOSledzenieMapaWew::ustawPolozenie()
{
    if (!OTerminalPomoce)
        return;
    const QSize ekran = rozmiarEkranu(this);
    if (ekran.isEmpty())
        return;
    // the size the layout allows, so that a window centred is centred with its final size
    if (layout())
        layout()->activate();
    const QRect ramka = frameGeometry();
    // The stored place is that of the outer frame, but resize() takes the inner size, so the
    // border is subtracted. A frame of 816 x 639 around 800 x 600 has a border of 16 x 39; a
    // stored frame of 1016 x 739 then gives 1000 x 700 inside.
    const QSize obwodka = ramka.size() - size();
    const QRect r = OTerminalPomoce->UstawOkno(ramka, kWpisKonfPoz, ekran);
    resize(r.size() - obwodka);
    move(r.topLeft());
}

void TOSledzenieMapaWew::zapiszPolozenie()
{
    if (!OTerminalPomoce)
        return;
    // Saved as the outer frame and against the same whole-screen size that ustawPolozenie() uses,
    // so that writing and reading match.
    const QSize ekran = rozmiarEkranu(this);
    if (!ekran.isEmpty())
        OTerminalPomoce->ZapiszOkno(frameGeometry(), kWpisKonfPoz, ekran);
}

void TOSledzenieMapaWew::closeEvent(QCloseEvent *e)
{
    // While vehicles are being chosen the window refuses to close, because the choice still has to
    // come back to it.
    if (m_dane->WyborWToku) {
        e->ignore();
        return;
    }
    e->accept();
    // Tells the destructor that the options are dealt with here.
    m_zamknieta = true;
    if (!m_zamknieciePodane) {
        m_zamknieciePodane = true;
        Q_EMIT OknoZamkniete();
    }
    // Saved while the grid and the splitter still hold the widths the user left.
    zapiszOpcje();
    zapiszPolozenie();
    TiRefresh.stop();
    TiSkala.stop();
    Timer1.stop();
    // A window made outside the main program has no button and no manager to tell. The manager is
    // told last, with everything saved and the timers stopped.
    if (m_uslugi.zarejestrowane) {
        if (OOGlowneVL)
            OOGlowneVL->UsunPrzyciskOkna(this);
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->ZamknietoPodgladPozycji(this);
    }
}

void TOSledzenieMapaWew::ostrzezenieBlokady()
{
    Robocze::KomunikatOkna(0, 0, Tekst(QStringLiteral("kom2")), QStringLiteral("Warning"));
}

void TOSledzenieMapaWew::wybor(std::optional<std::vector<std::int32_t>> ids)
{
    // No value means the choice was cancelled and the old set stays. An empty vector is a real
    // choice and goes on to clear the set.
    if (!ids)
        return;
    // Refused while the list is busy. The old vehicles, their order and the grid then stay as they
    // were.
    if (!m_dane->UstawPojazdy(*ids)) {
        ostrzezenieBlokady();
        return;
    }
    // The order is rebuilt before the grid is refreshed, because the grid takes its rows from it.
    m_lista->PrzebudujKolejnosc();
    m_ekran->Odswiez();
    if (m_lista->LiczbaWierszy() > 1)
        m_ekran->selectRow(0);
    m_odswiezanie->LicznikGeokodowania = TOdswiezanieSMW::kLicznikPoWyborze;
    m_dane->DoPrzerysowania = true;
}

void TOSledzenieMapaWew::bWybClick()
{
    // The present vehicles are handed over so that the dialog opens with them already chosen.
    std::vector<std::int32_t> obecne;
    for (const auto &p : m_dane->Pojazdy().lista())
        obecne.push_back(p->Id);
    if (m_uslugi.wybor) {
        wybor(m_uslugi.wybor(obecne));
        return;
    }
    if (!OWyborPojazdow2)
        return;
    // The dialog is one shared object, so its settings are put right before each use, and the
    // choice is cleared afterwards on both ways out to leave nothing for the next user.
    velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
    d.TrybWyboru = 'W';
    d.PomijanyPojazd = 0;
    d.DozwoloneSN.clear();
    d.WyczyscWybor();
    for (std::int32_t id : obecne)
        d.Wybrane.push_back({id, 0});
    OWyborPojazdow2->exec();
    if (d.Wynik != 1) {
        d.WyczyscWybor();
        return;
    }
    std::vector<std::int32_t> ids;
    // The ids are copied before WyczyscWybor() empties the list they come from.
    for (const TRekWybranyPojazd &v : d.Wybrane)
        ids.push_back(v.IdPojazdu);
    d.WyczyscWybor();
    wybor(ids);
}

void TOSledzenieMapaWew::WybierzWszystkie()
{
    // Goes through wybor() like a manual choice, so the busy check, the new order and the redraw
    // are the same.
    std::vector<std::int32_t> ids;
    if (m_uslugi.wszystkie) {
        ids = m_uslugi.wszystkie();
    } else {
        // every vehicle of the vehicle base
        if (OWarstwaBaz)
            for (const auto &v : OWarstwaBaz->Pojazdy())
                ids.push_back(v->Id);
    }
    wybor(ids);
}

void TOSledzenieMapaWew::WybierzPojazd(std::int32_t id)
{
    // added to the set, never replacing it: the terminal panel adds each vehicle it turns to
    if (id < 1 || m_dane->Pojazd(id))
        return;
    // UstawPojazdy() takes the whole set, so the present ids go in first: with 5 and 7 shown,
    // adding 9 passes 5, 7, 9.
    std::vector<std::int32_t> ids;
    for (const auto &p : m_dane->Pojazdy().lista())
        ids.push_back(p->Id);
    ids.push_back(id);
    wybor(ids);
}

void TOSledzenieMapaWew::UstawSledzonyPojazd(std::int32_t id)
{
    m_lista->UstawSledzonyPojazd(id);
    m_dane->DoPrzerysowania = true;
}

void TOSledzenieMapaWew::OpcjeMapyZmienione()
{
    // The redraw comes with the zoom timer, about two ticks later, so several changes in a row
    // cost one picture.
    m_mapa->OdliczanieSkali = 2;
}

TPunktTrasy TOSledzenieMapaWew::klikniety() const
{
    TPunktTrasy p;
    // Turns the last clicked pixel into degrees with the view as it is now, so it must be called
    // before the map is moved or zoomed.
    p.Dlugosc = m_mapa->Mapa().XNaDlugosc(m_mapa->KlikX);
    p.Szerokosc = m_mapa->Mapa().YNaSzerokosc(m_mapa->KlikY);
    return p;
}

void TOSledzenieMapaWew::RaportDlaPojazdu(std::int32_t id, RaportPojazdu rodzaj)
{
    if (id <= 0)
        return;
    // The animated report needs both the permission and the user's setting. Only without it, and
    // only for the week's report, is no period passed.
    const bool animacja = glowny::ZezwolenieOknaNW() && oglowny && oglowny->Config2Cfg.cbTrasaNW;
    const TOkresRaportu okres = OkresRaportuPojazdu(rodzaj, velmo::now());
    // the main map window keeps its own period for the week's report
    if (!animacja && rodzaj == RaportPojazdu::OdPoczatkuTygodnia)
        PokazRaportMapyPojazdu(id, std::nullopt);
    else
        PokazRaportMapyPojazdu(id, okres);
}

void TOSledzenieMapaWew::SzczegolyPojazdu(std::int32_t id)
{
    if (!velmo::CzyFunkcjaAktywna(3))
        return;
    // Works as a switch: with the linked window open a second call closes it, whichever vehicle is
    // asked for. The id matters only when a window is opened.
    if (m_oknoPojazdu && m_oknoPojazdu->isVisible()) {
        m_oknoPojazdu->close();
        m_oknoPojazdu.clear();
        return;
    }
    OknoSledzenia *o = otworzOknoPojazdu();
    if (!o)
        return;
    o->UstawPojazd(id);
    o->Pokaz();
    UstawSledzonyPojazd(id);
}

OknoSledzenia *TOSledzenieMapaWew::otworzOknoPojazdu()
{
    OknoSledzenia *o = OZarzadzanieSledzeniem ? OZarzadzanieSledzeniem->NowyPodgladPojazdu() : nullptr;
    // The manager may be missing, may give no window, or may give an object that is not a widget.
    // In each case m_oknoPojazdu stays as it was.
    auto *w = o ? qobject_cast<QWidget *>(o->Obiekt()) : nullptr;
    if (!w)
        return nullptr;
    m_oknoPojazdu = w;
    // Changing a window flag hides the widget, so it has to come before Pokaz(), which both
    // callers do afterwards.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->move(frameGeometry().topLeft());
    return o;
}

void TOSledzenieMapaWew::KlikMapy()
{
    // Taken from the last mouse move; 0 or below means that no vehicle lies under the pointer.
    const std::int32_t id = m_odswiezanie->WierszPodMysza;
    if (!velmo::CzyFunkcjaAktywna(3) || id <= 0)
        return;
    const std::vector<std::int32_t> &k = m_lista->KolejnoscWierszy();
    // The clicked vehicle also becomes the grid's current row: its position in the order is the
    // row number. One not listed now, for instance filtered out, leaves the grid alone.
    const auto it = std::find(k.begin(), k.end(), id);
    if (it != k.end())
        m_ekran->setCurrentIndex(m_ekran->model()->index(int(it - k.begin()), 0));
    OknoSledzenia *o = nullptr;
    // Unlike SzczegolyPojazdu(), a second click keeps the open window and gives it the new
    // vehicle.
    if (m_oknoPojazdu && m_oknoPojazdu->isVisible())
        o = dynamic_cast<OknoSledzenia *>(m_oknoPojazdu.data());
    else
        o = otworzOknoPojazdu();
    if (!o)
        return;
    o->UstawPojazd(id);
    o->Pokaz();
    UstawSledzonyPojazd(id);
    m_ekran->viewport()->update();
}

void TOSledzenieMapaWew::widocznoscPol()
{
    // the boxes in the bar's order; the options list them with "Dane z tachografu" last
    static constexpr std::array<int, 13> kPozycja{0, 1, 2, 3, 4, 5, 6, 7, 12, 8, 9, 10, 11};
    // The table turns a box's index into the index of its switch: box 8, the tacho data, reads
    // switch 12, and box 9, the notes, reads switch 8.
    for (std::size_t i = 0; i < m_pola.size() && i < kPozycja.size(); ++i)
        m_pola[i].first->setVisible(m_opcje.OpcjeWOknie[std::size_t(kPozycja[i])]);
}

void TOSledzenieMapaWew::Opcje()
{
    // 1. the columns chosen now; the grid's widths saved, the dialog's columns read them back
    const auto kolumnyPrzed = m_opcje.Kolumny;
    for (int c = 0; c < m_ekran->Model().columnCount(); ++c) {
        const int rodzaj = m_ekran->Model().Rodzaj(c);
        if (rodzaj >= 0 && rodzaj < ukladsmw::kRodzaje)
            m_szerokosci[std::size_t(rodzaj)] = m_ekran->columnWidth(c);
    }
    ukladsmw::ZapiszKolumny(m_kolejnosc, m_szerokosci);
    // 2. the dialog; its own settings (SMW.bic) it writes itself, the map choices are the window's
    std::optional<TRekOpcjeMapySMW> nowe;
    // A service given by the caller stands in for the dialog and answers with a new record, or
    // with none when cancelled.
    if (m_uslugi.opcje) {
        nowe = m_uslugi.opcje(m_opcje);
    } else {
        TOSMW_Opcje d(this);
        d.WybierzKorytarze = [this] { WybierzKorytarze(); };
        d.MapaZRekordu(m_opcje);
        if (d.exec() == QDialog::Accepted)
            nowe = d.MapaDoRekordu();
    }
    // Cancelling skips only this block. The steps below run in any case, because the dialog's
    // other settings and the corridors do not come back in this record.
    if (nowe) {
        m_opcje = *nowe;
        if (!m_opcje.Zapisz())
            TraceBledySledzenia(QStringLiteral("a22: opcje mapy nie zapisane"));
    }
    // 3. the list's settings (the row height follows the kilometre counter)
    const TRekSMW smw = TRekSMW::Wczytaj();
    m_lista->Ustawienia.LicznikKm = smw.LicznikKm;
    m_lista->Ustawienia.CzasPracy24h = smw.CzasPracy24h;
    // 4. the map options into the boxes, the columns read again
    for (auto &[c, w] : m_pola) {
        // Without the blocker each box would start ZmianaOpcji() by itself; one call further down
        // covers them all.
        const QSignalBlocker b(c);
        c->setChecked(*w);
    }
    // With the signals blocked the link between the two boxes does not work, so the zones' box is
    // switched by hand.
    if (auto *cbStrefy = findChild<QCheckBox *>(QStringLiteral("cbStrefy")))
        cbStrefy->setEnabled(m_opcje.Obszary);
    widocznoscPol();
    // The order and the widths are read back from their files, as the dialog may have written
    // others since step 1.
    m_kolejnosc = ukladsmw::UstawKolejnoscKolumn(true);
    m_szerokosci = ukladsmw::DomyslneSzerokosci();
    ukladsmw::WczytajSzerokosci(m_szerokosci);
    std::array<bool, 16> pokazane{};
    std::copy_n(m_opcje.Kolumny.begin(), 16, pokazane.begin());
    m_ekran->UstawKolumny(ukladsmw::WidoczneKolumny(m_kolejnosc, pokazane), m_szerokosci);
    ZmianaOpcji();
    // 5. other columns: the list panel takes their width
    if (kolumnyPrzed != m_opcje.Kolumny && m_split) {
        // A fixed 25 pixels plus each column with one for its grid line: columns of 100 and 150
        // give 25 + 101 + 151 = 277.
        int szer = 25;
        for (int c = 0; c < m_ekran->Model().columnCount(); ++c)
            szer += m_ekran->columnWidth(c) + 1;
        const QList<int> r = m_split->sizes();
        // The total stays the same and the map gets what is left, at least 1: of 1400, 277 go to
        // the list and 1123 to the map.
        const int razem = r.value(0) + r.value(1);
        m_split->setSizes({szer, std::max(1, razem - szer)});
    }
    // 6. tails, stops and the fix times come from the relay's recent positions
    if ((m_ogony || m_wyrPost || m_lista->Ustawienia.CzasPoprPoz) && !m_uslugi.ogonyWczytane())
        m_uslugi.odswiezOgony();
    // 7.
    m_mapa->OdliczanieSkali = 1;
    m_dane->DoPrzerysowania = true;
}

bool TOSledzenieMapaWew::ZapiszJakoKorytarz()
{
    if (!velmo::CzyFunkcjaAktywna(64))
        return false;
    // The fields are filled by position, the latitude first and the longitude second.
    const auto geo = [](const TPunktTrasy &p) { return velmo::GeoPoint{p.Szerokosc, p.Dlugosc}; };
    std::vector<velmo::GeoPoint> posrednie, trasa;
    for (const TPunktTrasy &p : m_mapa->PunktyPosrednieTrasy)
        posrednie.push_back(geo(p));
    for (const TPunktTrasy &p : m_mapa->Trasa)
        trasa.push_back(geo(p));
    const velmo::GeoPoint start = geo(m_mapa->PoczatekTrasy), koniec = geo(m_mapa->KoniecTrasy);
    // A service given by the caller takes the place of both the saving and the editor.
    if (m_uslugi.korytarz)
        return m_uslugi.korytarz(start, koniec, posrednie, trasa);
    TOKorytarzeED ed(this);
    std::int32_t noweId = 0;
    // The corridor is saved first and the editor then opens on the new record. The result is
    // therefore true however the editor is left, and false only when the saving failed or the
    // function is not active.
    if (!ed.Logika.ZapiszNowyKorytarz(start, koniec, posrednie, trasa, nullptr, noweId))
        return false;
    ed.Logika.IdDoOtwarcia = noweId;
    ed.exec();
    return true;
}

void TOSledzenieMapaWew::PrzelaczPasek()
{
    m_ukladPaneli = !m_ukladPaneli;
    uloz();
}

void TOSledzenieMapaWew::uloz()
{
    if (!m_pasekDolny || !m_sbD)
        return;
    m_pasekDolny->setVisible(m_ukladPaneli);
    // the arrow points where the bar goes
    m_sbD->setArrowType(m_ukladPaneli ? Qt::DownArrow : Qt::UpArrow);
    // The layout would otherwise be worked out later, and polozNaMapie() would place the buttons
    // by the paint box's old rectangle.
    if (QWidget *p = m_pole->parentWidget(); p && p->layout())
        p->layout()->activate();
    polozNaMapie();
}

void TOSledzenieMapaWew::polozNaMapie()
{
    // The buttons and the paint box share one parent, so places worked out from its geometry can
    // be used as they are.
    const TUkladNaMapie u = UkladNaMapie(m_pole->geometry(), m_ukladPaneli, m_sbD->size());
    m_sbD->move(u.sbD);
    // Raised because the paint box is their sibling and could otherwise cover them.
    m_sbD->raise();
    if (m_panelSkali) {
        m_panelSkali->move(u.panelSkali);
        m_panelSkali->raise();
    }
    m_sbL->move(u.sbL);
    m_sbL->raise();
}

bool TOSledzenieMapaWew::eventFilter(QObject *o, QEvent *e)
{
    // Only watches: the event is passed on, so the paint box still handles its own resize.
    if (o == m_pole && m_sbD && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        polozNaMapie();
    return QWidget::eventFilter(o, e);
}

void TOSledzenieMapaWew::ZwinListe()
{
    if (!m_split)
        return;
    const QList<int> r = m_split->sizes();
    // Both sizes are set so that the total stays the same: {560, 900} collapses to {0, 1460}, and
    // 560 is remembered for opening the list again.
    const int razem = r.value(0) + r.value(1);
    if (r.value(0) >= 10) {
        m_szerokoscListy = r.value(0);
        // a strip is below the panel's minimum: the splitter collapses it only to nothing
        m_split->setSizes({0, std::max(1, razem)});
        m_sbL->setArrowType(Qt::RightArrow);
    } else {
        // With no usable remembered width the list opens at 560.
        const int szer = m_szerokoscListy >= 10 ? m_szerokoscListy : 560;
        m_split->setSizes({szer, std::max(1, razem - szer)});
        m_sbL->setArrowType(Qt::LeftArrow);
    }
}

bool TOSledzenieMapaWew::PanelBocznyZwiniety() const
{
    // Uses the same limit of 10 pixels as ZwinListe(), so both agree on what counts as collapsed.
    return m_split && m_split->sizes().value(0) < 10;
}

void TOSledzenieMapaWew::ZwinPanelBoczny(bool rozwin)
{
    // ZwinListe() only toggles, so it is called just when the state is the opposite of the one
    // asked for: open it while collapsed, or collapse it while open. Asking for the present state
    // does nothing.
    if (m_split && rozwin == PanelBocznyZwiniety())
        ZwinListe();
}

bool TOSledzenieMapaWew::PanelRQDostepny() const
{
    // The panel needs a hook, the caller's or the program's, and the user's function 85. Both are
    // asked at each call, so the answer may change while the window is open.
    const bool hak = m_uslugi.panelKomunikacjiRQ || hakiOkienNW().panelKomunikacjiRQ;
    return hak && (m_uslugi.funkcja ? m_uslugi.funkcja(85) : velmo::CzyFunkcjaAktywna(85));
}

IPanelKomunikacjiRQ *TOSledzenieMapaWew::panelRQ() const
{
    // The caller's hook goes before the program's, as in PanelRQDostepny(). The result may be null
    // even when that method said yes, so the callers test it.
    const auto &hak = m_uslugi.panelKomunikacjiRQ ? m_uslugi.panelKomunikacjiRQ
                                                  : hakiOkienNW().panelKomunikacjiRQ;
    return hak ? hak() : nullptr;
}

std::int32_t TOSledzenieMapaWew::snDlaPaneluRQ(bool podMysza) const
{
    // The vehicle is the menu's when one was under the mouse, otherwise the followed one. 0 means
    // there is none.
    const TRekPodgladuPojazdu *p = m_dane->Pojazd(podMysza ? m_pojazdMenu : m_lista->SledzonyId);
    return p ? p->SN : 0;
}

void TOSledzenieMapaWew::UstawZrodloMapy(int zrodlo)
{
    if (!oglowny)
        return;
    const TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
    // the satellite button switches between the web map's two types
    std::optional<int> satelita;
    // With the satellite view already on, the click gives 0; from another source or type it gives
    // 1. For other sources the type is left unset.
    if (zrodlo == 3)
        satelita = o.TrybMapyWektorowej() == 3 && o.MGSat() == 1 ? 0 : 1;
    velmo::mapy::UstawZrodloMapy(zrodlo, satelita);
    m_mapa->OdliczanieSkali = 2;
    // A checkable button flips itself when clicked, so both are set again from the source really
    // in use.
    pokazZrodloMapy();
}

void TOSledzenieMapaWew::pokazZrodloMapy()
{
    // Without the main object source 2 is shown as chosen, but the address search stays off.
    const int z = oglowny ? oglowny->OpcjeZaaw.TrybMapyWektorowej() : 2;
    m_sbMC->setChecked(z == 2);
    m_sbSat->setChecked(z == 3);
    m_bSzukaj->setEnabled(oglowny && (z == 1 || z == 2));
}

void TOSledzenieMapaWew::PunktZWyszukiwania(double szer, double dl)
{
    // Following ends here, as the map is meant to stay on the point found.
    m_lista->SledzonyId = 0;
    m_mapa->PunktSz = m_mapa->SrodekSz = szer;
    m_mapa->PunktDl = m_mapa->SrodekDl = dl;
    m_mapa->StanMapy = 0;
    m_mapa->OdswiezMape(true);
    m_dane->DoPrzerysowania = true;
}

void TOSledzenieMapaWew::BrakCentrowania()
{
    m_lista->SledzonyId = -1;
}

void TOSledzenieMapaWew::PokazWszystkiePojazdy()
{
    m_lista->SledzonyId = 0;
    const std::vector<TRekPodgladuPojazdu *> r = m_odswiezanie->Rekordy();
    if (!r.empty()) {
        // No value means the vehicles give no box to fit; the view then stays as it is.
        const std::optional<TObszarPojazdow> o =
                ObszarPojazdow(std::vector<const TRekPodgladuPojazdu *>(r.begin(), r.end()));
        if (o) {
            // the box's centre becomes the map's; the step fits the box with a margin, each span
            // of the view against the box's own
            int krok = 0;
            // Called for the centre only: the step it returns is replaced below by the one from
            // KrokDopasowania().
            m_mapa->Mapa().ZoomDoObszaru(m_mapa->SrodekDl, m_mapa->SrodekSz, o->dl1, o->sz1, o->dl2,
                                         o->sz2, krok);
            const TOMapaWektorowa &mapa = m_mapa->Mapa();
            // The view's span is measured in degrees between its opposite edges, after the centre
            // has moved, so it can be compared with the box.
            const int w = m_mapa->Szerokosc(), h = m_mapa->Wysokosc();
            krok = KrokDopasowania(std::abs(mapa.XNaDlugosc(w) - mapa.XNaDlugosc(0)),
                                   std::abs(mapa.YNaSzerokosc(h) - mapa.YNaSzerokosc(0)), *o);
            if (krok != 0) {
                // The scale, the logic's slider value and the slider itself change together;
                // otherwise the zoom timer would find them different.
                m_mapa->Skala = SkalaPoKroku(m_mapa->Skala, krok);
                m_mapa->Suwak = m_mapa->Skala;
                const QSignalBlocker b(m_sbSkala);
                m_sbSkala->setValue(m_mapa->Skala);
                m_mapa->StanMapy = 0;
            }
        }
    }
    // Asked for even when the zoom did not change, because the centre may have moved.
    m_mapa->OdliczanieSkali = 1;
}

void TOSledzenieMapaWew::Wydruk()
{
    // No printer object and a cancelled printer choice end quietly; only a print job that fails to
    // start gets a message.
    if (!ODrukara || !ODrukara->WybierzDrukarke())
        return;
    if (!ODrukara->RozpocznijWydruk()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można rozpocząć wydruku"), QStringLiteral("Wydruk"));
        return;
    }
    // the page gets a picture of its own size, not the paint box's
    const int w0 = m_mapa->Szerokosc(), h0 = m_mapa->Wysokosc();
    // The map logic has a single picture, so it is borrowed for the page: the size, the map and
    // the vehicles in this order, then a copy.
    m_mapa->UstawRozmiar(1280, 960);
    m_mapa->OdswiezMape(false);
    m_odswiezanie->RysujWarstwePojazdow(false);
    // A copy of its own, because the shared picture is drawn again in the window's size before the
    // method ends.
    const QImage obraz = m_mapa->ObrazMapy.copy();

    TODrukara &d = *ODrukara;
    // The font grows with the page's longer side: 3300 dots give a heading of 3300 / 32 = 103.
    const int wiekszy = std::max(d.W, d.H);
    // the line height goes with the font: the line feeds step by it
    d.L = std::max(1, wiekszy / 32);
    d.UstawCzcionke(d.L);
    const QString naglowek =
            QStringLiteral("Aktualne pozycje pojazdów: ")
            + QString::fromLatin1(Robocze::DataCzasTekstKrotki(velmo::now()));
    // Centred: on a page 2400 wide a heading of 1000 starts at 700.
    d.Tekst((d.W - d.SzerokoscTekstu(naglowek)) / 2, d.Y, naglowek);
    d.NowaLinia(1);
    d.NowaLinia(1);
    d.L = std::max(1, wiekszy / 80);
    d.UstawCzcionke(d.L);
    // within x 100 .. W - 200 and y .. H - 200, proportions kept, centred across the page
    const double skala = std::min(double(d.W - 300) / obraz.width(), double(d.H - 200 - d.Y) / obraz.height());
    // A page with no room left gives a scale of 0 or less and no picture. With W 2400, H 3300 and
    // Y 300 the width allows 2100 / 1280 = 1.64 and the height 2800 / 960 = 2.92; the smaller
    // wins, and the picture is 2100 x 1575 from x 150.
    if (skala > 0 && d.Plotno()) {
        const int sw = int(obraz.width() * skala), sh = int(obraz.height() * skala);
        d.Plotno()->drawImage(QRect((d.W - sw) / 2, d.Y, sw, sh), obraz);
    }
    d.ZakonczWydruk();
    // Gives the window its own size and picture back; without it the paint box would go on showing
    // the page's 1280 x 960 picture.
    m_mapa->UstawRozmiar(w0, h0);
    m_mapa->OdswiezMape(true);
}

void TOSledzenieMapaWew::pokazNajblizsze(const TPunktTrasy &punkt)
{
    // Made on first use and kept as a child of this window, so later calls refill the same one.
    // That is why the old lines are cleared first.
    if (!m_najblizsze)
        m_najblizsze = new TOPokazNajblizszePojazdy(this);
    m_najblizsze->Wyczysc();
    m_najblizsze->Lista.PunktSzerokosc = punkt.Szerokosc;
    m_najblizsze->Lista.PunktDlugosc = punkt.Dlugosc;
    for (const auto &p : m_dane->Pojazdy().lista()) {
        TRekNajblizszyPojazd e;
        e.Id = p->Id;
        e.Nazwa = p->Nazwa.left(40);
        const velmo::GeoPoint g = TWarstwaPojazdowSMW::Pozycja(p->Stan);
        e.Szerokosc = g.lat;
        e.Dlugosc = g.lon;
        e.Czas = p->CzasStanu;
        m_najblizsze->Lista.Pozycje.push_back(e);
    }
    // The point and all the vehicles must be in the list before this call, which works on what was
    // collected; the time lets it judge how old each state is.
    m_najblizsze->Przelicz(velmo::now());
    m_najblizsze->show();
    m_najblizsze->raise();
}

void ZarejestrujOknoSledzeniaMapyWew()
{
    // The manager gets a way to make this window without knowing its class. The window is made
    // without a parent, so whoever asked for it has to look after its life.
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPozycji, []() -> OknoSledzenia * {
        return new TOSledzenieMapaWew();
    });
}

} // namespace velmo::sledzenie
