/*
 * Keeps the state of drawing and editing a field on a map and paints it. The first outline is the
 * field and the later ones are cut-outs, whose area is subtracted. Tool switches decide how mouse
 * events are read; clicks become map points through the projection functions in rzut, which must
 * be set first. OdbudujEkran projects the outlines to pixels, and Rysuj paints from that copy
 * without renewing it, so it has to run after a change of outlines or view.
 */
#include "agriculture/Qarn_DefinicjaObszaruLogika.h"

#include "agriculture/ExcLog.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "core/PlikIni.h"
#include "tables/BXML_ObszaryPola.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefPolaSekcja = QStringLiteral("Kolor");
const QString kDefPolaLog = QStringLiteral("Excn.log");

// The text is read as hexadecimal with alpha in the top byte: "80FF0000" is half-transparent red,
// while "FF0000" has alpha 0. Unreadable or empty text gives the default.
QRgb defPolaKolor(const QString &tekst, QRgb domyslny)
{
    bool ok = false;
    const uint v = tekst.trimmed().toUInt(&ok, 16);
    return ok && !tekst.trimmed().isEmpty() ? QRgb(v) : domyslny;
}

// Only the two words count, in any letter case; "1", "yes" or an empty text gives the default.
bool defPolaPrzelacznik(const QString &tekst, bool domyslny)
{
    const QString t = tekst.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return domyslny;
}

QColor defPolaQColor(QRgb argb)
{
    // Unlike the QColor constructor that takes a QRgb, fromRgba keeps the alpha byte.
    return QColor::fromRgba(argb);
}

} // namespace

// Starts from the defaults, so each early return leaves a complete set of values. A file without
// one of the keys leaves that value at its default.
void TKoloryDefinicjiPola::Wczytaj(const QString &plik, const QString &folderLogu)
{
    *this = TKoloryDefinicjiPola{};
    if (!QFileInfo::exists(plik)) {
        NeonWl = false;
        return;
    }
    velmo::TPlikIni ini;
    if (!ini.Czytaj(plik)) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kDefPolaLog,
                                   QStringLiteral("Nie można odczytać pliku: ") + plik);
        return;
    }
    Wypelnienie = defPolaKolor(ini.CzytajTekst(kDefPolaSekcja, QStringLiteral("KolorZapelnienia"), {}),
                               kDomyslneWypelnienie);
    Neon = defPolaKolor(ini.CzytajTekst(kDefPolaSekcja, QStringLiteral("KolorNeonu"), {}), kDomyslnyNeon);
    // Keeps the pen width usable whatever the file holds: 0 becomes 1 and 40 becomes 25.
    GruboscNeonu = std::clamp(ini.CzytajLiczbe(kDefPolaSekcja, QStringLiteral("GruboscNeonu"), kDomyslnaGrubosc),
                              1, 25);
    WypelnienieWl = defPolaPrzelacznik(ini.CzytajTekst(kDefPolaSekcja, QStringLiteral("WypelnienieWlWy"), {}),
                                       true);
    // A file without both switches turns both on; the drawing tests the fill first, so the fill is
    // what shows.
    NeonWl = defPolaPrzelacznik(ini.CzytajTekst(kDefPolaSekcja, QStringLiteral("NeonWlWy"), {}), true);
}

bool TKoloryDefinicjiPola::Zapisz(const QString &plik, const QString &folderLogu) const
{
    velmo::TPlikIni ini;
    // Padded to eight digits so that a low alpha keeps its place: 0x00FF0000 is written as
    // "00ff0000".
    auto hex = [](QRgb v) { return QStringLiteral("%1").arg(uint(v), 8, 16, QLatin1Char('0')); };
    auto tak = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    ini.PiszTekst(kDefPolaSekcja, QStringLiteral("KolorZapelnienia"), hex(Wypelnienie));
    ini.PiszTekst(kDefPolaSekcja, QStringLiteral("KolorNeonu"), hex(Neon));
    ini.PiszLiczbe(kDefPolaSekcja, QStringLiteral("GruboscNeonu"), GruboscNeonu);
    ini.PiszTekst(kDefPolaSekcja, QStringLiteral("WypelnienieWlWy"), tak(WypelnienieWl));
    ini.PiszTekst(kDefPolaSekcja, QStringLiteral("NeonWlWy"), tak(NeonWl));
    if (ini.Zapisz(plik))
        return true;
    Qarn_ExcLog::ZapiszWyjatek(folderLogu, kDefPolaLog, QStringLiteral("Nie można zapisać pliku: ") + plik);
    return false;
}

// Switching one style on switches the other off, but switching it off leaves the other alone. Both
// can therefore be off, and a shape being drawn then has just its black line.
void TKoloryDefinicjiPola::UstawWypelnienie(bool wl)
{
    WypelnienieWl = wl;
    if (wl)
        NeonWl = false;
}

void TKoloryDefinicjiPola::UstawNeon(bool wl)
{
    NeonWl = wl;
    if (wl)
        WypelnienieWl = false;
}

TQarn_DefinicjaObszaruLogika::TQarn_DefinicjaObszaruLogika() = default;

void TQarn_DefinicjaObszaruLogika::UstawObrysy(const TLonLatList &obrysy)
{
    Obrysy.clear();
    for (const auto &o : obrysy)
        if (!o.empty())
            Obrysy.push_back(o);
    const bool dane = !Obrysy.empty();
    // At least one outline, if only an empty one, has to exist: the area and the edit test read
    // the first without a check.
    if (!dane)
        Obrysy.emplace_back();
    Indeks = int(Obrysy.size()) - 1;
    Rysowanie = false;
    Zamkniety = JestPole = dane;
    WycinekRozpoczety = false;
    Wybrany = Uchwycony = -1;
}

// Latitude comes from y and longitude from x, and the point is built latitude first. Both
// conversion functions have to be set.
velmo::MicroPoint TQarn_DefinicjaObszaruLogika::mikro(int x, int y) const
{
    return Robocze::PunktNaMikrostopnie(velmo::GeoPoint{rzut.yNaSzerokosc(y), rzut.xNaDlugosc(x)});
}

// The square of the distance, without a root: offsets 3 and 4 give 25. The limit it is compared
// with is therefore in square pixels.
long long TQarn_DefinicjaObszaruLogika::odleglosc2(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::llround(dx * dx + dy * dy);
}

void TQarn_DefinicjaObszaruLogika::OdbudujEkran()
{
    // One polygon per outline with the same index, as the drawing and the vertex search rely on.
    // Without a projection they stay empty, and an outline under three points is not filled.
    Ekran.assign(Obrysy.size(), {});
    if (!rzut.naPiksel)
        return;
    for (std::size_t i = 0; i < Obrysy.size(); ++i) {
        QPolygonF &e = Ekran[i];
        e.reserve(qsizetype(Obrysy[i].size()));
        for (const velmo::MicroPoint &v : Obrysy[i]) {
            const velmo::GeoPoint g = Robocze::PunktZMikrostopni(v);
            e.append(QPointF(rzut.naPiksel(g.lon, g.lat)));
        }
        if (e.size() >= 3)
            ZbudowanoEkran = true;
    }
}

// Drops the field with its cut-outs and leaves edit mode. The tool switches stay untouched,
// because UstawNarzedzie calls this after pressing the new tool.
void TQarn_DefinicjaObszaruLogika::resetuj()
{
    Obrysy.assign(1, {});
    Indeks = 0;
    Rysowanie = Zamkniety = JestPole = WycinekRozpoczety = false;
    RodzajKsztaltu = BrakKsztaltu;
    Wybrany = Uchwycony = -1;
    Edycja = false;
}

bool TQarn_DefinicjaObszaruLogika::NarzedzieRysowaniaWcisniete() const
{
    return std::any_of(std::begin(Narzedzia), std::end(Narzedzia), [](bool b) { return b; });
}

bool TQarn_DefinicjaObszaruLogika::MoznaEdytowac() const
{
    // Needs a finished field of at least three vertices and no pressed tool, so that clicks can't
    // mean drawing and editing at once.
    return JestPole && Obrysy[0].size() > 2 && !NarzedzieRysowaniaWcisniete();
}

// Presses or releases a tool. A field tool throws away the present field and starts over; a
// cut-out tool adds an outline to it. False comes back only when a cut-out is asked for without a
// field.
bool TQarn_DefinicjaObszaruLogika::UstawNarzedzie(Narzedzie n, bool wcisniete)
{
    const bool gumka = n == NarzGumkaProstokat || n == NarzGumkaWielokat;
    if (!wcisniete) {
        if (!Narzedzia[n])
            return true;
        Narzedzia[n] = false;
        // a cut-out released before it was finished is dropped
        if (gumka && WycinekRozpoczety) {
            // Only a last outline that is also the current one is removed, and never the field at
            // index 0.
            if (Obrysy.size() > 1 && Indeks == int(Obrysy.size()) - 1)
                Obrysy.pop_back();
            Indeks = int(Obrysy.size()) - 1;
            WycinekRozpoczety = false;
            Rysowanie = false;
        }
        return true;
    }
    if (gumka && !JestPole)
        return false;
    // one drawing tool at a time
    for (int i = 0; i < LiczbaNarzedzi; ++i)
        if (i != n && Narzedzia[i])
            UstawNarzedzie(Narzedzie(i), false);
    Narzedzia[n] = true;
    Edycja = false;
    Wybrany = Uchwycony = -1;
    if (n == NarzWielokat)
        ZbudowanoEkran = true;
    if (!gumka) {
        resetuj();
        return true;
    }
    // a new cut-out outline; an unfinished one is emptied and reused
    if (WycinekRozpoczety && Obrysy.size() > 1) {
        Obrysy.back().clear();
    } else {
        Obrysy.emplace_back();
    }
    // Clicks add their points to the outline at this index, so it has to follow the outline just
    // appended or emptied.
    Indeks = int(Obrysy.size()) - 1;
    WycinekRozpoczety = true;
    Rysowanie = false;
    Zamkniety = false;
    return true;
}

bool TQarn_DefinicjaObszaruLogika::UstawEdycje(bool wcisniete)
{
    // Entering edit mode has conditions; leaving it always works.
    if (wcisniete && !MoznaEdytowac())
        return false;
    Edycja = wcisniete;
    ZbudowanoEkran = ZbudowanoEkran || wcisniete;
    Wybrany = Uchwycony = -1;
    return true;
}

// The flag tells a field from a cut-out. JestPole is only ever raised here, so finishing a cut-out
// doesn't lose the field. The tools are released last, so callers read the tool switch for the
// argument before it is cleared.
void TQarn_DefinicjaObszaruLogika::zakonczWielokat(bool pole)
{
    if (pole)
        JestPole = true;
    Rysowanie = false;
    Zamkniety = true;
    Narzedzia[NarzWielokat] = Narzedzia[NarzGumkaWielokat] = false;
    WycinekRozpoczety = false;
}

void TQarn_DefinicjaObszaruLogika::ZakonczWielokat()
{
    if (Rysowanie && RodzajKsztaltu == Wielokat)
        zakonczWielokat(Narzedzia[NarzWielokat]);
}

void TQarn_DefinicjaObszaruLogika::CofnijPunkt()
{
    // Drawing goes on even when the last point is taken back; the next click then sets a new first
    // vertex.
    if (Rysowanie && RodzajKsztaltu == Wielokat && !Obrysy[std::size_t(Indeks)].empty())
        Obrysy[std::size_t(Indeks)].pop_back();
}

bool TQarn_DefinicjaObszaruLogika::UstawZoom(int poziom)
{
    // False also for the present level, so the caller can tell that nothing changed.
    if (poziom < kMinZoom || poziom > kMaxZoom || poziom == Zoom)
        return false;
    Zoom = poziom;
    return true;
}

bool TQarn_DefinicjaObszaruLogika::ZoomPlus()
{
    return UstawZoom(Zoom + 1);
}

bool TQarn_DefinicjaObszaruLogika::ZoomMinus()
{
    return UstawZoom(Zoom - 1);
}

// Releasing the cut-out tools drops a cut-out begun but not finished, which would otherwise stay
// among the outlines.
void TQarn_DefinicjaObszaruLogika::Zamknij()
{
    if (Narzedzia[NarzGumkaProstokat])
        UstawNarzedzie(NarzGumkaProstokat, false);
    if (Narzedzia[NarzGumkaWielokat])
        UstawNarzedzie(NarzGumkaWielokat, false);
}

int TQarn_DefinicjaObszaruLogika::obrysPod(int x, int y) const
{
    const velmo::MicroPoint p = mikro(x, y);
    // Searched from the last outline back, because cut-outs lie inside the field: a click within
    // outlines 0 and 1 gives 1.
    for (int i = int(Obrysy.size()) - 1; i >= 0; --i) {
        const auto &o = Obrysy[std::size_t(i)];
        if (o.size() >= 3 && Robocze::PunktWWielokacie(p.x, p.y, o))
            return i;
    }
    return -1;
}

// The modes are tested in a fixed order: zoom selection, editing, rectangle, polygon, and panning
// when none applies. An earlier mode hides the later ones.
bool TQarn_DefinicjaObszaruLogika::MouseDown(int x, int y)
{
    const QPoint p(x, y);
    Kursor = p;
    if (ZoomZaznaczenie) {
        ZaznaczanieZoomu = true;
        Zaznaczenie1 = Zaznaczenie2 = p;
        return false;
    }
    if (Edycja) {
        // The first click selects an outline; a vertex can be grabbed only by a later click, once
        // one is selected.
        if (Wybrany < 0) {
            Wybrany = obrysPod(x, y);
            Uchwycony = -1;
        } else {
            Uchwycony = -1;
            // Vertices may have moved since the last projection, so the pixels are renewed before
            // the click is compared with them.
            OdbudujEkran();
            const QPolygonF &e = Ekran[std::size_t(Wybrany)];
            for (qsizetype i = 0; i < e.size(); ++i)
                if (odleglosc2(e[i], QPointF(p)) < kOdlegloscZamkniecia) {
                    Uchwycony = int(i);
                    break;
                }
            // A click away from the vertices selects the outline under it, or none.
            if (Uchwycony < 0)
                Wybrany = obrysPod(x, y);
        }
        if (Uchwycony >= 0)
            return true;
        // edit mode without a grabbed vertex pans as well
        Przesuwanie = true;
        PoczatekPrzesuwania = p;
        return true;
    }
    if (Narzedzia[NarzProstokat] || Narzedzia[NarzGumkaProstokat]) {
        RodzajKsztaltu = Prostokat;
        Rysowanie = true;
        Zamkniety = false;
        // The corners stay in pixels until the button is released; both start at the click.
        Rog1 = Rog2 = p;
        return false;
    }
    if (Narzedzia[NarzWielokat] || Narzedzia[NarzGumkaWielokat]) {
        auto &obrys = Obrysy[std::size_t(Indeks)];
        if (Rysowanie && !obrys.empty() && rzut.naPiksel) {
            const velmo::GeoPoint g = Robocze::PunktZMikrostopni(obrys.front());
            if (odleglosc2(QPointF(rzut.naPiksel(g.lon, g.lat)), QPointF(p)) < kOdlegloscZamkniecia) {
                // The click that closes the polygon is not added as a vertex. The tool switch
                // tells whether a field or a cut-out was drawn.
                zakonczWielokat(Narzedzia[NarzWielokat]);
                return false;
            }
        }
        RodzajKsztaltu = Wielokat;
        Rysowanie = true;
        Zamkniety = false;
        obrys.push_back(mikro(x, y));
        return false;
    }
    Przesuwanie = true;
    PoczatekPrzesuwania = p;
    return false;
}

bool TQarn_DefinicjaObszaruLogika::MouseMove(int x, int y, bool lewyWcisniety)
{
    Kursor = QPoint(x, y);
    if (ZaznaczanieZoomu) {
        Zaznaczenie2 = Kursor;
        return false;
    }
    if (Rysowanie && RodzajKsztaltu == Prostokat)
        Rog2 = Kursor;
    if (Edycja && lewyWcisniety && Wybrany >= 0 && Uchwycony >= 0) {
        auto &o = Obrysy[std::size_t(Wybrany)];
        // The grabbed index came from the projected copy, so it is checked against the outline
        // itself before writing.
        if (std::size_t(Uchwycony) < o.size()) {
            o[std::size_t(Uchwycony)] = mikro(x, y);
            return true;
        }
    }
    return false;
}

bool TQarn_DefinicjaObszaruLogika::MouseUp(int x, int y)
{
    const QPoint p(x, y);
    Kursor = p;
    if (ZaznaczanieZoomu) {
        ZaznaczanieZoomu = false;
        ZoomZaznaczenie = false;
        // A selection without width or height is ignored, but the zoom selection mode ends all the
        // same.
        if (Zaznaczenie1.x() != p.x() && Zaznaczenie1.y() != p.y() && zoomDoProstokata)
            zoomDoProstokata(Zaznaczenie1, p);
        return true;
    }
    if (Rysowanie && RodzajKsztaltu == Prostokat) {
        // Read now, since the tool switches are cleared further down.
        const bool pole = Narzedzia[NarzProstokat];
        Rog2 = p;
        Rysowanie = false;
        Zamkniety = true;
        WycinekRozpoczety = false;
        auto &obrys = Obrysy[std::size_t(Indeks)];
        if (Rog1 != Rog2) {
            if (pole)
                JestPole = true;
            // The corners go round the rectangle: from (10, 10) to (50, 30) they are (10, 10),
            // (50, 10), (50, 30), (10, 30).
            obrys = {mikro(Rog1.x(), Rog1.y()), mikro(Rog2.x(), Rog1.y()), mikro(Rog2.x(), Rog2.y()),
                     mikro(Rog1.x(), Rog2.y())};
        } else if (obrys.empty() && Indeks > 0) {
            // a rectangle without size leaves no empty cut-out behind
            Obrysy.erase(Obrysy.begin() + Indeks);
            Indeks = int(Obrysy.size()) - 1;
        }
        Narzedzia[NarzProstokat] = Narzedzia[NarzGumkaProstokat] = false;
        return true;
    }
    if (Przesuwanie) {
        Przesuwanie = false;
        if (rzut.yNaSzerokosc && rzut.xNaDlugosc) {
            // The centre moves by the difference between the grabbed and the released position, so
            // the map follows the pointer: grabbed at latitude 50.2 and released at 50.1, the
            // centre moves up by 0.1.
            SrodekSzer += rzut.yNaSzerokosc(PoczatekPrzesuwania.y()) - rzut.yNaSzerokosc(p.y());
            SrodekDlug += rzut.xNaDlugosc(PoczatekPrzesuwania.x()) - rzut.xNaDlugosc(p.x());
        }
        return true;
    }
    return !Rysowanie || Edycja;
}

double TQarn_DefinicjaObszaruLogika::Powierzchnia() const
{
    double s = Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&Obrysy[0]);
    for (std::size_t i = 1; i < Obrysy.size(); ++i)
        s -= Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&Obrysy[i]);
    return s;
}

QString TQarn_DefinicjaObszaruLogika::TekstPowierzchni() const
{
    return PolaObszarow::TekstPowierzchniRysunku(Powierzchnia());
}

// The highest zoom is at the top. A scale of 220 with a handle of 30 leaves 190 pixels for 19
// steps: zoom 1 gives 190, zoom 11 gives 90 and zoom 20 gives 0.
int TQarn_DefinicjaObszaruLogika::PozycjaSuwaka(int zoom, int wysokoscSkali, int wysokoscSuwaka)
{
    const double zakres = wysokoscSkali - wysokoscSuwaka;
    return int(zakres) - int(std::lround((zoom - 1) * zakres / 19.0));
}

int TQarn_DefinicjaObszaruLogika::ZoomZPrzesuniecia(int przesuniecie, int wysokoscSkali)
{
    if (przesuniecie <= 0 || wysokoscSkali <= 0)
        return kMaxZoom;
    // On a scale of 200 an offset of 50 is five levels below the highest. The result is not
    // limited downwards here; UstawZoom refuses a level out of range.
    return kMaxZoom - int(std::lround(double(przesuniecie) * 20.0 / wysokoscSkali));
}

// Paints the shape in progress with the cursor as its provisional last point: the opposite corner
// of a rectangle, or a vertex after those already placed.
void TQarn_DefinicjaObszaruLogika::rysujKsztalt(QPainter &p) const
{
    QPolygonF ksztalt;
    if (RodzajKsztaltu == Prostokat) {
        const QPointF a(Rog1), b(Kursor);
        ksztalt << a << QPointF(b.x(), a.y()) << b << QPointF(a.x(), b.y());
    } else {
        if (std::size_t(Indeks) < Ekran.size())
            ksztalt = Ekran[std::size_t(Indeks)];
        ksztalt << QPointF(Kursor);
        if (ksztalt.size() < 2)
            return;
    }
    const bool wycinek = Indeks > 0;
    QPainterPath sciezka;
    sciezka.addPolygon(ksztalt);
    sciezka.closeSubpath();
    // Winding fill keeps a shape that crosses itself filled while it is drawn.
    sciezka.setFillRule(Qt::WindingFill);
    if (Kolory.WypelnienieWl) {
        p.fillPath(sciezka, defPolaQColor(wycinek ? kKolorWycinka : Kolory.Wypelnienie));
    } else if (Kolory.NeonWl) {
        QPen neon(defPolaQColor(Kolory.Neon), Kolory.GruboscNeonu);
        neon.setJoinStyle(RodzajKsztaltu == Prostokat ? Qt::MiterJoin : Qt::RoundJoin);
        p.strokePath(sciezka, neon);
    }
    // Drawn over the wider neon line, which stays visible on both sides of it.
    p.strokePath(sciezka, QPen(Qt::black, 1));
    // the closing marker near the first vertex, from three vertices on
    if (RodzajKsztaltu == Wielokat && std::size_t(Indeks) < Ekran.size()) {
        const QPolygonF &e = Ekran[std::size_t(Indeks)];
        // Uses the same limit as the closing test in MouseDown, so the marker shows where a click
        // closes the polygon.
        if (e.size() > 2 && odleglosc2(e.front(), QPointF(Kursor)) < kOdlegloscZamkniecia) {
            const QPointF c = e.front();
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(defPolaQColor(Satelita ? kKolorZamknieciaSatelita : kKolorZamkniecia));
            p.drawEllipse(c, 8, 8);
            p.setBrush(Qt::NoBrush);
            const int alfa[] = {192, 96, 32};
            const double promien[] = {14, 22, 33};
            for (int i = 0; i < 3; ++i) {
                QColor k = Satelita ? QColor(255, 255, 255) : QColor(255, 0, 0);
                k.setAlpha(alfa[i]);
                p.setPen(QPen(k, 1));
                p.drawEllipse(c, promien[i], promien[i]);
            }
        }
    }
}

void TQarn_DefinicjaObszaruLogika::Rysuj(QImage &nakladka, const QImage &mapa, bool antyaliasing) const
{
    if (nakladka.size() != mapa.size() || nakladka.format() != QImage::Format_ARGB32_Premultiplied)
        nakladka = QImage(mapa.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&nakladka);
    // Source mode replaces the old pixels, alpha included, so a reused overlay needs no clearing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, mapa);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, antyaliasing);
    auto wypelnij = [&p](const QPolygonF &e, QRgb kolor) {
        QPainterPath s;
        s.addPolygon(e);
        s.closeSubpath();
        s.setFillRule(Qt::OddEvenFill);
        p.fillPath(s, defPolaQColor(kolor));
        return s;
    };
    auto kolorObrysu = [this](std::size_t i) { return i == 0 ? KolorPola : kKolorWycinka; };
    if (Edycja && Wybrany >= 0 && std::size_t(Wybrany) < Ekran.size()) {
        // The other outlines are painted first, so the selected one and its vertex handles lie on
        // top.
        for (std::size_t i = 0; i < Ekran.size(); ++i)
            if (int(i) != Wybrany && Ekran[i].size() >= 3)
                wypelnij(Ekran[i], kolorObrysu(i));
        const QPolygonF &e = Ekran[std::size_t(Wybrany)];
        const QPainterPath s = wypelnij(e, kKolorEdycji);
        p.strokePath(s, QPen(Qt::black, 1));
        p.setPen(QPen(Qt::white, 1));
        for (qsizetype i = 0; i < e.size(); ++i) {
            p.setBrush(i == Uchwycony ? Qt::red : Qt::black);
            p.drawRect(QRectF(e[i].x() - 4, e[i].y() - 4, 8, 8));
        }
    } else if (!Ekran.empty() && Ekran[0].size() >= 3) {
        // Painted in index order, so the cut-outs cover the field. A lone outline is filled only
        // once it is closed and not being drawn.
        if (Ekran.size() > 1) {
            for (std::size_t i = 0; i < Ekran.size(); ++i)
                if (Ekran[i].size() >= 3)
                    wypelnij(Ekran[i], kolorObrysu(i));
        } else if (Zamkniety && !Rysowanie) {
            wypelnij(Ekran[0], KolorPola);
        }
    }
    if (Rysowanie)
        rysujKsztalt(p);
    // the search marker and the point markers inside the view
    if (rzut.naPiksel) {
        const QRect widok(QPoint(0, 0), nakladka.size());
        auto znacznik = [&](double szer, double dl) {
            // The places are kept latitude first while the projection takes longitude first, hence
            // the swap.
            const QPoint c = rzut.naPiksel(dl, szer);
            if (!widok.contains(c))
                return;
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(defPolaQColor(kKolorZnacznika));
            p.drawEllipse(QPointF(c), 10, 10);
        };
        // Only a pair of two zeros counts as no place; (0, 21) is still marked.
        if (Szukany && (Szukany->first != 0 || Szukany->second != 0))
            znacznik(Szukany->first, Szukany->second);
        for (const auto &[szer, dl] : Punkty)
            if (szer != 0 || dl != 0)
                znacznik(szer, dl);
    }
}
