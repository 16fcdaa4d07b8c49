/*
 * Keeps a table of corridors and a web map page in step. The constructor hooks three page
 * callbacks. The route, width and colour that come through them change the selected record, which
 * is stamped, saved and, for a route, sent back to the page as script texts. Wybrany points at a
 * record of m_tabela, so whatever removes or reloads records has to reset it. A refused save of an
 * edit restores the old values, and the change token moves only after a successful save or a
 * synchronisation. Script drawing asked by other windows waits for MapaZainicjowana, which the
 * page's own "mapInitialized" call sets.
 */
#include "reporting/editors/NW_EdycjaKorytarzy.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CorridorCommon.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/SkryptStrony.h"
#include "maps/ZasobyStron.h"
#include "orders/GeometriaTrasy.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <algorithm>
#include <cmath>

using velmo::GeoPoint;
using velmo::MicroPoint;
using velmo::web::FormatujSkrypt;

namespace {

const QString kTytulOkna = QStringLiteral("Edycja korytarzy");

// Gives 0 to 15 for an ASCII hexadecimal digit of either case and -1 for the rest, so TekstNaKolor
// can refuse a text by the sign alone.
int cyfraSzesnastkowa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<double> liczba(QStringView t)
{
    bool ok = false;
    // The conversion uses the C locale, so the decimal mark is '.' whatever the system language.
    // It also accepts words such as "nan" and "inf", hence the isfinite test.
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

TNW_EdycjaKorytarzyLogika::TNW_EdycjaKorytarzyLogika(TExternalContainer &kontener,
                                                     std::unique_ptr<TOBXML_Korytarze> tabela)
    : m_kontener(kontener)
    , m_tabela(tabela ? std::move(tabela) : std::make_unique<TOBXML_Korytarze>())
{
    // FormCreate: the controls wait for the map; the page's calls come to this editor
    m_tabela->WczytajZProstokatami();
    TONW_MapaGoogle &o = m_kontener.MapaGoogle();
    // The callbacks capture this, so they may stay set only as long as this object lives; the
    // destructor empties them. The unnamed int of the route call is not used.
    o.OnGetRoute = [this](const QByteArray &trasa, const QByteArray &markery, int,
                          const QByteArray &tytul) { OdbierzTrase(trasa, markery, tytul); };
    o.OnSetIntValue = [this](const QByteArray &n, int v) { UstawLiczbe(n, v); };
    o.OnSetStringValue = [this](const QByteArray &n, const QByteArray &v) { UstawTekst(n, v); };
}

TNW_EdycjaKorytarzyLogika::~TNW_EdycjaKorytarzyLogika()
{
    // The container is held by reference and may live longer than this editor. A page call
    // arriving through a callback left here would reach a destroyed object.
    TONW_MapaGoogle &o = m_kontener.MapaGoogle();
    o.OnGetRoute = {};
    o.OnSetIntValue = {};
    o.OnSetStringValue = {};
}

bool TNW_EdycjaKorytarzyLogika::funkcja(int n) const
{
    return uslugi.funkcjaAktywna ? uslugi.funkcjaAktywna(n) : velmo::CzyFunkcjaAktywna(n);
}

void TNW_EdycjaKorytarzyLogika::pola()
{
    if (uslugi.polaZmienione)
        uslugi.polaZmienione();
}

void TNW_EdycjaKorytarzyLogika::wykonaj(const QStringList &teksty)
{
    // An empty list sends nothing, a single text goes out as one script, and several go out
    // together in one call with their order kept.
    if (teksty.size() == 1)
        m_kontener.WykonajSkrypt(teksty.front());
    else if (!teksty.isEmpty())
        m_kontener.WykonajSkrypty(teksty);
}

// ---- texts of the page ---------------------------------------------------------------------

QString TNW_EdycjaKorytarzyLogika::KolorNaTekst(std::int32_t kolor)
{
    // The unsigned copy keeps the shifts free of sign extension. Red sits in the lowest byte:
    // 16711680 is 0xFF0000, so red and green are 0, blue is 255 and the text is "#0000FF".
    const auto v = std::uint32_t(kolor);
    return QStringLiteral("#%1%2%3")
            .arg(v & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
            .arg((v >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
            .toUpper();
}

std::optional<std::int32_t> TNW_EdycjaKorytarzyLogika::TekstNaKolor(const QString &tekst)
{
    if (tekst.size() < 6)
        return std::nullopt;
    int c[6];
    for (int i = 0; i < 6; ++i) {
        // Characters after the sixth are never looked at, while a leading "#" fails here at once.
        // So the text made by KolorNaTekst cannot be passed back without cutting its first
        // character.
        c[i] = cyfraSzesnastkowa(tekst[i]);
        if (c[i] < 0)
            return std::nullopt;
    }
    const int r = c[0] * 16 + c[1], g = c[2] * 16 + c[3], b = c[4] * 16 + c[5];
    // Packs red lowest and blue highest, the reverse of the text's order. For "FF8000" r is 255, g
    // is 128 and b is 0, which gives 255 + 128 * 256 = 33023.
    return std::int32_t(r | (g << 8) | (b << 16));
}

std::optional<GeoPoint> TNW_EdycjaKorytarzyLogika::TekstNaPunkt(const QString &tekst)
{
    const qsizetype p = tekst.indexOf(u',');
    if (p < 0)
        return std::nullopt;
    const auto szer = liczba(QStringView(tekst).left(p));
    // All that follows the first comma must be one number, so "52.1,21.0,5" is refused because
    // "21.0,5" does not convert.
    const auto dl = liczba(QStringView(tekst).mid(p + 1));
    // The limits themselves are allowed: latitude 90 and longitude 180 pass, anything beyond them
    // counts as unreadable.
    if (!szer || !dl || std::abs(*szer) > 90 || std::abs(*dl) > 180)
        return std::nullopt;
    return GeoPoint{*szer, *dl};
}

QString TNW_EdycjaKorytarzyLogika::AdresStrony()
{
    return velmo::web::AdresStrony(QString::fromLatin1(kSciezkaStrony)).toString();
}

// Only the first text and selectPath carry the corridor's id. The point and marker texts name no
// corridor, so the header or clearPath has to stay ahead of them, and the points have to keep
// their route order.
QStringList TNW_EdycjaKorytarzyLogika::TekstyRysowania(const TRekBXML_Korytarz &r, bool nowy)
{
    QStringList t;
    t.reserve(int(r.Trasa.size() + r.PunktyPosrednie.size()) + 8);
    const QString kolor = KolorNaTekst(r.I_KK);
    if (nowy)
        t << FormatujSkrypt(u"corridorsComp.addPath(%d,\"%s\", \"%s\")", {r.XID, r.NAZWA, kolor});
    else
        t << FormatujSkrypt(u"corridorsComp.clearPath(%d)", {r.XID});
    for (const MicroPoint &m : r.Trasa) {
        // Stored positions are millionths of a degree, so the six decimals printed below lose
        // nothing.
        const GeoPoint p = Robocze::PunktZMikrostopni(m);
        t << FormatujSkrypt(u"corridorsComp.addPointToPath(%.6f, %.6f)", {p.lat, p.lon});
    }
    const GeoPoint start = Robocze::PunktZMikrostopni(r.I_PP);
    t << FormatujSkrypt(u"corridorsComp.addMarkerToPath(%.6f, %.6f, \"1\")", {start.lat, start.lon});
    // Markers are numbered along the route: the start is "1", the intermediate points go on from 2
    // and the end takes the next number. With three intermediate points the end is "5", with none
    // it is "2".
    int etykieta = 2;
    for (const MicroPoint &m : r.PunktyPosrednie) {
        const GeoPoint p = Robocze::PunktZMikrostopni(m);
        t << FormatujSkrypt(u"corridorsComp.addMarkerToPath(%.6f, %.6f, \"%s\")",
                            {p.lat, p.lon, QString::number(etykieta++)});
    }
    const GeoPoint koniec = Robocze::PunktZMikrostopni(r.I_KKP);
    t << FormatujSkrypt(u"corridorsComp.addMarkerToPath(%.6f, %.6f, \"%s\")",
                        {koniec.lat, koniec.lon, QString::number(etykieta)});
    t << FormatujSkrypt(u"corridorsComp.selectPath(%d)", {r.XID});
    t << FormatujSkrypt(u"setOptionValue(\"corrColor\",\"%s\")", {kolor});
    t << FormatujSkrypt(u"setOptionValue(\"corrWidth\",%d)", {r.I_ML});
    return t;
}

// ---- drawing -------------------------------------------------------------------------------

void TNW_EdycjaKorytarzyLogika::RysujKorytarz(TRekBXML_Korytarz &r)
{
    wykonaj(TekstyRysowania(r, true));
    // Keeps the address of the argument, so r must be a record owned by m_tabela and not a
    // temporary copy.
    Wybrany = &r;
    Nazwa = r.NAZWA;
    pola();
}

void TNW_EdycjaKorytarzyLogika::OdswiezKorytarz(const TRekBXML_Korytarz &r)
{
    wykonaj(TekstyRysowania(r, false));
}

// ---- the page's calls ----------------------------------------------------------------------

void TNW_EdycjaKorytarzyLogika::MapaGotowa()
{
    // A corridor may have been selected before the map was ready, for instance by a save from
    // another window; it is drawn now.
    MapaZainicjowana = true;
    if (Wybrany)
        RysujKorytarz(*Wybrany);
    // Set after the drawing, so the pola() below is needed even though RysujKorytarz has already
    // called it: only this one reports the enabled controls.
    KontrolkiAktywne = true;
    pola();
}

void TNW_EdycjaKorytarzyLogika::OdbierzTrase(const QByteArray &trasa, const QByteArray &markery,
                                            const QByteArray &tytul)
{
    // the page cannot be told of a failure: a text that does not parse stores nothing and is
    // logged
    std::vector<GeoPoint> znaczniki;
    const QString tm = velmo::fromCp1250(markery);
    // One unreadable marker drops the whole route. A ';' at the end would give an empty last
    // piece, which has no comma and is therefore refused as well. A blank text leaves the list
    // empty, and PrzyjmijTrase then ignores the call.
    if (!tm.trimmed().isEmpty())
        for (const QString &w : tm.split(u';')) {
            const std::optional<GeoPoint> p = TekstNaPunkt(w);
            if (!p) {
                TraceBledow(QStringLiteral("Edycja korytarzy: nieczytelny znacznik trasy [")
                                   + w.left(80) + u']');
                return;
            }
            znaczniki.push_back(*p);
        }
    std::vector<GeometriaTrasy::TPunktTrasy> lista;
    const QString tt = velmo::fromCp1250(trasa);
    // The parser is skipped for a blank route text, so markers alone are accepted and go on with
    // an empty route.
    if (!tt.trimmed().isEmpty() && !GeometriaTrasy::TekstNaPunktyZNumerem(tt, lista)) {
        TraceBledow(QStringLiteral("Edycja korytarzy: nieczytelna trasa ze strony"));
        return;
    }
    std::vector<GeometriaTrasy::TPunktXY> srodki;
    std::vector<std::int32_t> odcinki;
    GeometriaTrasy::WyznaczPunktyMagnetyczne(lista, srodki, odcinki);
    lista = {};
    std::vector<GeoPoint> punkty;
    punkty.reserve(srodki.size());
    // X is the longitude and Y the latitude, while GeoPoint takes the latitude first, hence the
    // swap.
    for (const auto &s : srodki)
        punkty.push_back({s.Y, s.X});
    PrzyjmijTrase(znaczniki, punkty, odcinki, velmo::fromCp1250(tytul));
}

// The selection decides what a received route means. With a corridor selected its points are
// replaced and the title is ignored; without one a new corridor is made and the title is proposed
// as its name.
void TNW_EdycjaKorytarzyLogika::PrzyjmijTrase(const std::vector<GeoPoint> &markery,
                                             const std::vector<GeoPoint> &trasa,
                                             const std::vector<std::int32_t> &odcinki,
                                             const QString &tytul)
{
    if (!funkcja(64) || markery.empty())
        return;
    // A single marker serves as both the start and the end.
    const GeoPoint start = markery.front(), koniec = markery.back();
    std::vector<GeoPoint> posrednie;
    // The first and last markers are left out, so four markers give two intermediate points. The
    // size test matters for one marker, where begin + 1 would lie past end - 1.
    if (markery.size() > 2)
        posrednie.assign(markery.begin() + 1, markery.end() - 1);
    if (Wybrany) {
        // ZastapTrase: the route of the selected corridor; a route the table refuses leaves the
        // stored one as it was
        TRekBXML_Korytarz &r = *Wybrany;
        // A full copy, because UstawPunkty and the stamp change several fields; assigning it back
        // undoes them all in the same record, so Wybrany stays valid.
        const TRekBXML_Korytarz poprzedni = r;
        korytarze::UstawPunkty(r, start, koniec, posrednie, trasa, &odcinki);
        zmieniony(r);
        if (!zapiszTabele()) {
            r = poprzedni;
            return;
        }
        nowyZnacznik();
        OdswiezKorytarz(r);
        return;
    }
    std::int32_t id = 0;
    // Uses the private save on purpose: ZapiszNowyKorytarz may draw the corridor itself, and it
    // would then be drawn twice. A successful save has set Wybrany, so it can be dereferenced.
    if (zapiszNowy(start, koniec, posrednie, trasa, &odcinki, id, tytul))
        RysujKorytarz(*Wybrany);
}

void TNW_EdycjaKorytarzyLogika::UstawLiczbe(const QByteArray &nazwa, int wartosc)
{
    // The value is not looked at; the arrival of the name alone means that the map is ready.
    if (nazwa == "mapInitialized") {
        MapaGotowa();
        return;
    }
    // TekstyRysowania sends the stored width to the page. Should the page report the same value
    // back, it ends here without a new stamp or a save.
    if (nazwa != "corrWidth" || !Wybrany || Wybrany->I_ML == wartosc)
        return;
    const std::int32_t poprzednia = Wybrany->I_ML;
    // The old stamp is kept with the old width, since a restored width with a new stamp would pass
    // for a local change.
    const TDateTime stempel = Wybrany->XMODDATA;
    Wybrany->I_ML = wartosc;
    zmieniony(*Wybrany);
    if (!zapiszTabele()) {
        Wybrany->I_ML = poprzednia;
        Wybrany->XMODDATA = stempel;
        return;
    }
    nowyZnacznik();
}

void TNW_EdycjaKorytarzyLogika::UstawTekst(const QByteArray &nazwa, const QByteArray &wartosc)
{
    if (nazwa != "corrColor" || !Wybrany)
        return;
    const std::optional<std::int32_t> kolor = TekstNaKolor(velmo::fromCp1250(wartosc));
    if (!kolor) {
        TraceBledow(QStringLiteral("Edycja korytarzy: nieczytelny kolor ze strony [")
                           + velmo::fromCp1250(wartosc.left(40)) + u']');
        return;
    }
    // Compares the parsed values, so a difference in letter case alone, "ff0000" against "FF0000",
    // causes no save.
    if (*kolor == Wybrany->I_KK)
        return;
    const std::int32_t poprzedni = Wybrany->I_KK;
    const TDateTime stempel = Wybrany->XMODDATA;
    Wybrany->I_KK = *kolor;
    zmieniony(*Wybrany);
    if (!zapiszTabele()) {
        Wybrany->I_KK = poprzedni;
        Wybrany->XMODDATA = stempel;
        return;
    }
    nowyZnacznik();
}

// ---- saves ---------------------------------------------------------------------------------

void TNW_EdycjaKorytarzyLogika::zmieniony(TRekBXML_Korytarz &r)
{
    // Has to run after the fields are changed and before the table is saved, so that the new time
    // reaches the file together with the change.
    r.XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(r);
}

void TNW_EdycjaKorytarzyLogika::nowyZnacznik()
{
    if (oglowny)
        ++oglowny->ZnacznikKorytarzy;
}

bool TNW_EdycjaKorytarzyLogika::zapiszTabele()
{
    return korytarze::ZapiszTabele(*m_tabela);
}

// The record is in the table before anything is saved, and the table owns it. A caller whose save
// fails must take it out again, or the next successful save would write it.
TRekBXML_Korytarz *TNW_EdycjaKorytarzyLogika::nowyRekord(const QString &nazwa)
{
    std::unique_ptr<TRekBXML_Korytarz> r = m_tabela->NowyRekord();
    r->XID = m_tabela->NowyIdLokalny();
    r->NAZWA = nazwa.left(TOBXML_Korytarze::kNazwa);
    r->I_ML = kSzerokoscNowego;
    r->I_KK = kKolorNowego;
    return m_tabela->Dodaj(std::move(r));
}

bool TNW_EdycjaKorytarzyLogika::ZapiszNowyKorytarz(const GeoPoint &start, const GeoPoint &koniec,
                                                   const std::vector<GeoPoint> &posrednie,
                                                   const std::vector<GeoPoint> &trasa,
                                                   const std::vector<std::int32_t> *odcinki,
                                                   std::int32_t &noweId, const QString &proponowana)
{
    if (!zapiszNowy(start, koniec, posrednie, trasa, odcinki, noweId, proponowana))
        return false;
    // a save asked by another window while this one shows its map draws the new corridor at once
    if (uslugi.oknoWidoczne && uslugi.oknoWidoczne() && MapaZainicjowana)
        RysujKorytarz(*Wybrany);
    // Success does not depend on drawing. With the window hidden or the map not ready, the new
    // corridor stays selected, and FormShow or MapaGotowa draws it later.
    return true;
}

bool TNW_EdycjaKorytarzyLogika::zapiszNowy(const GeoPoint &start, const GeoPoint &koniec,
                                           const std::vector<GeoPoint> &posrednie,
                                           const std::vector<GeoPoint> &trasa,
                                           const std::vector<std::int32_t> *odcinki,
                                           std::int32_t &noweId, const QString &proponowana)
{
    // Stays 0 after a cancelled prompt or a refused save, so the caller never sees the id of a
    // record that was not kept.
    noweId = 0;
    // Without a prompt service the call ends as if the user had cancelled. An empty name that was
    // confirmed is not a cancel and is stored.
    const std::optional<QString> nazwa
            = uslugi.zapytajNazwe ? uslugi.zapytajNazwe(QStringLiteral("Podaj nazwę korytarza"), proponowana)
                                  : std::nullopt;
    if (!nazwa)
        return false;
    TRekBXML_Korytarz *poprzedni = Wybrany;
    TRekBXML_Korytarz *r = nowyRekord(*nazwa);
    korytarze::UstawPunkty(*r, start, koniec, posrednie, trasa, odcinki);
    if (!zapiszTabele()) {
        // Usun takes a position, so it is looked up by the record's pointer; r must not be used
        // afterwards.
        m_tabela->Usun(m_tabela->PozycjaRekordu(r));
        Wybrany = poprzedni;
        return false;
    }
    nowyZnacznik();
    noweId = r->XID;
    Wybrany = r;
    return true;
}

bool TNW_EdycjaKorytarzyLogika::ZapiszKorytarzZTrasy(const std::vector<MicroPoint> &slad,
                                                     const QString &nazwa)
{
    // At least three points are needed so that one is left for the route. A track of five gives
    // the first as the start, the last as the end and three route points; no intermediate markers
    // are set.
    if (slad.size() <= 2)
        return false;
    TRekBXML_Korytarz *poprzedni = Wybrany;
    TRekBXML_Korytarz *r = nowyRekord(nazwa);
    r->I_PP = slad.front();
    r->I_KKP = slad.back();
    r->Trasa.assign(slad.begin() + 1, slad.end() - 1);
    if (!zapiszTabele()) {
        m_tabela->Usun(m_tabela->PozycjaRekordu(r));
        Wybrany = poprzedni;
        return false;
    }
    nowyZnacznik();
    Wybrany = r;
    if (uslugi.oknoWidoczne && uslugi.oknoWidoczne() && MapaZainicjowana)
        RysujKorytarz(*r);
    return true;
}

// ---- commands ------------------------------------------------------------------------------

void TNW_EdycjaKorytarzyLogika::WybierzZListy()
{
    const int i = m_tabela->WybierzZListy(false);
    if (i < 0)
        return;
    // The corridor is drawn and becomes the selected one before the page is switched by
    // selectCorridor().
    RysujKorytarz(*m_tabela->Rekord(i));
    m_kontener.WykonajSkrypt(QStringLiteral("selectCorridor()"));
}

void TNW_EdycjaKorytarzyLogika::Nowy()
{
    // Clearing the selection is what makes the next route from the page a new corridor:
    // PrzyjmijTrase would otherwise overwrite the one selected before.
    Wybrany = nullptr;
    Nazwa.clear();
    pola();
    m_kontener.WykonajSkrypt(QStringLiteral("newCorridor()"));
}

void TNW_EdycjaKorytarzyLogika::Edytuj()
{
    if (!Wybrany) {
        Robocze::Komunikat(QStringLiteral("Nie wybrano korytarza."), kTytulOkna);
        return;
    }
    // The selection is kept, so the route the page sends back replaces the points of this
    // corridor.
    m_kontener.WykonajSkrypt(QStringLiteral("editCorridor()"));
}

void TNW_EdycjaKorytarzyLogika::UsunKorytarz()
{
    if (!Wybrany || !Robocze::Potwierdz())
        return;
    const int i = m_tabela->PozycjaRekordu(Wybrany);
    if (i < 0)
        return;
    // Copied before the removal, because the page is told the id when the record is no longer in
    // the table.
    const std::int32_t id = Wybrany->XID;
    m_tabela->Usun(i);
    if (zapiszTabele())
        nowyZnacznik();
    Wybrany = nullptr;
    wykonaj({FormatujSkrypt(u"corridorsComp.removePath(%d)", {id}),
             QStringLiteral("corridorsComp.selectPath(0)"), QStringLiteral("hidePoly()")});
    Nazwa.clear();
    pola();
}

void TNW_EdycjaKorytarzyLogika::PoSynchronizacji()
{
    nowyZnacznik();
    // The record may be gone by now, so its fields are not read here; only its place in the table
    // is asked for, and a negative one means it was removed.
    if (!Wybrany || m_tabela->PozycjaRekordu(Wybrany) >= 0)
        return;
    Wybrany = nullptr;
    Nazwa.clear();
    wykonaj({QStringLiteral("corridorsComp.selectPath(0)"), QStringLiteral("hidePoly()")});
    pola();
}

void TNW_EdycjaKorytarzyLogika::PrzeladujKorytarze()
{
    // Reading the table again replaces its records, so the id is taken first and the old pointer
    // dropped. Here 0 means that nothing was selected.
    const std::int32_t id = Wybrany ? Wybrany->XID : 0;
    Wybrany = nullptr;
    m_tabela->WczytajZProstokatami();
    if (id != 0)
        Wybrany = m_tabela->KorytarzWgId(id);
    if (!Wybrany) {
        Nazwa.clear();
        pola();
    }
}

// ---- the window's life ---------------------------------------------------------------------

void TNW_EdycjaKorytarzyLogika::FormShow()
{
    // The page is opened only until its map is ready; later shows just redraw the selected
    // corridor. The first start runs from otworzStrone through DocumentComplete to the page's
    // "mapInitialized".
    if (MapaZainicjowana) {
        if (Wybrany)
            RysujKorytarz(*Wybrany);
        return;
    }
    const QString adres = AdresStrony();
    TraceOknaNW(QStringLiteral("URL [") + adres + u']');
    if (uslugi.otworzStrone)
        uslugi.otworzStrone(adres);
}

void TNW_EdycjaKorytarzyLogika::DocumentComplete()
{
    // A further completion event after the map is ready must not initialise the page a second
    // time.
    if (MapaZainicjowana)
        return;
    m_kontener.PobierzOknoStrony();
    if (uslugi.stylStrony)
        uslugi.stylStrony();
    // Sent before fullInitialize so that the option is already set when the map is built.
    m_kontener.WykonajSkrypt(FormatujSkrypt(u"useAutocomplete = %s;", {glowny::AutoUzupelnianie}));
    m_kontener.WykonajSkrypt(QStringLiteral("fullInitialize(52.259,21.020,8);"));
}
