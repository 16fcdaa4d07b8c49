/*
 * Turns what is typed in two address search dialogs into one address record. Both look first at
 * the typed coordinates, then at the postal code, then at the address fields, so the handlers that
 * clear one field when another is edited decide which path a search takes. The first dialog gets
 * its towns and streets from a search engine, the second from the geographic store, with text
 * files as a cache in between. Either way the record ends up in Wynik and leaves through dostarcz.
 */
#include "maps/SzukajAdresu.h"

#include "core/Cp1250.h"
#include "core/PolishOrder.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "maps/MapaWektorowa.h"
#include "maps/ZapytaniaAdresow.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "tables/BXML_Adresy.h"


#include <algorithm>



namespace {

QStringList posortowane(QStringList l)
{
    // Names that compare as equal keep the order in which the store gave them.
    std::stable_sort(l.begin(), l.end(),
                     [](const QString &a, const QString &b) { return velmo::comparePolish(a, b) < 0; });
    return l;
}

} // namespace

// --- shared --------------------------------------------------------------------------------------

const TOCacheGeo &TSzukajAdresuLogika::cacheGeo() const
{
    return m_cacheGeo ? *m_cacheGeo : cacheGeoGlowny();
}

QString TSzukajAdresuLogika::plik(const QString &nazwa) { return velmo::programPath(nazwa); }

QString TSzukajAdresuLogika::pierwszaWielka(const QString &t)
{
    // Only a first letter from a to z is raised: "warszawa" becomes "Warszawa", while "łódź" stays
    // as typed. The test for an empty text must come first, since at(0) needs a character.
    if (t.isEmpty() || t.at(0) < u'a' || t.at(0) > u'z')
        return t;
    return t.at(0).toUpper() + t.mid(1);
}

void TSzukajAdresuLogika::wynikWspolrzedne()
{
    // Coordinates have no field of their own: the country "GOOGLE" marks the record and the region
    // carries their text, uninterpreted and cut to the length of that field.
    Wynik = TRekAdresPozycji{};
    Wynik.Kraj = QStringLiteral("GOOGLE");
    Wynik.Wojewodztwo = Google.left(TRekAdresPozycji::kWojewodztwo);
}

bool TSzukajAdresuLogika::dostarcz()
{
    // With a routine set, the result is handed to it and WynikFlaga is left alone. False then
    // means that the result has already been passed on, not that the search failed.
    if (m_wybor) {
        // a copy: the pick may replace the routine
        const velmo::mapy::WyborAdresu w = m_wybor;
        w(Wynik);
        return false;
    }
    WynikFlaga = 1;
    return true;
}

bool TSzukajAdresuLogika::ZapiszAdres()
{
    const auto &pytanie = velmo::mapy::oknaSzukaniaAdresu().wprowadzTekst;
    // A missing question routine counts the same as a cancelled question: nothing is saved and no
    // message appears.
    const std::optional<QString> nazwa = pytanie ? pytanie(QStringLiteral("Podaj nazwę"), TRekAdres::kNazwa)
                                                 : std::nullopt;
    if (!nazwa)
        return false;
    TOBXML_Adresy tabela(nullptr, FolderTabel);
    // The stored addresses are read before the new one is added, and a failed read ends here, so
    // Zapisz is never called on a table that could not be loaded.
    if (!tabela.Wczytaj()) {
        velmo::ui().showMessage(QStringLiteral("Nie można odczytać zapisanych adresów."),
                                QStringLiteral("Znajdź adres"));
        return false;
    }
    auto r = std::make_unique<TRekAdres>();
    tabela.NowyRekord(*r);
    // These limits count cp1250 bytes, unlike the ones in Szukaj, where left() counts characters
    // of the QString. The postal code and the coordinates are not stored.
    r->NAZWA = velmo::cutToCp1250Bytes(*nazwa, TRekAdres::kNazwa);
    r->S_KR = velmo::cutToCp1250Bytes(Kraj, TRekAdres::kKraj);
    r->S_MS = velmo::cutToCp1250Bytes(Miasto, TRekAdres::kMiasto);
    r->S_UL = velmo::cutToCp1250Bytes(Ulica, TRekAdres::kUlica);
    r->S_NR = velmo::cutToCp1250Bytes(Nr, TRekAdres::kNumer);
    tabela.Dodaj(std::move(r));
    if (!tabela.Zapisz()) {
        velmo::ui().showMessage(QStringLiteral("Nie można zapisać adresu."),
                                QStringLiteral("Znajdź adres"));
        return false;
    }
    return true;
}

bool TSzukajAdresuLogika::OdczytajAdres()
{
    TOBXML_Adresy tabela(nullptr, FolderTabel);
    tabela.Wczytaj();
    const int i = tabela.WybierzAdres();
    // A negative index means that no address was picked; the fields then keep what they held.
    if (i < 0)
        return false;
    // The record belongs to the local table, so its texts are copied into the fields before the
    // table goes out of scope.
    const TRekAdres &r = *tabela.Rekord(i);
    Kraj = r.S_KR;
    Miasto = r.S_MS;
    Ulica = r.S_UL;
    Nr = r.S_NR;
    return true;
}

// --- the second dialog ---------------------------------------------------------------------------

void TMapa_SzukajAdresu2Logika::FormCreate()
{
    // Each of these remembers what its list was filled for. They are reset and not set to an empty
    // text, because an empty country is a key like any other and would pass for a list already
    // filled.
    m_kodyDla.reset();
    m_miastaDla.reset();
    m_uliceDla.reset();
}

void TMapa_SzukajAdresu2Logika::FormShow()
{
    Edytowany = false;
    WynikFlaga = 0;
    QStringList l;
    // Town first, country second, as Szukaj writes them. A short file gives empty texts through
    // value(), an unreadable one leaves both fields as they were.
    if (velmo::czytajLinieCp1250(plik(QStringLiteral("szukadr2.cfg")), l)) {
        Miasto = l.value(0);
        Kraj = l.value(1);
    }
    cacheGeo().ListaNazwPodrzednych(QString(), 0, ListaKrajow);
    ListaKrajow = posortowane(ListaKrajow);
    // Without this, leaving the country field unchanged could look like a change in cbKrajExit and
    // wipe the town just restored.
    m_krajOstatni = Kraj;
}

void TMapa_SzukajAdresu2Logika::cbKrajEnter() { m_krajOstatni = Kraj; }

void TMapa_SzukajAdresu2Logika::cbKrajExit()
{
    // The capital is set before the comparison, so "polska" typed over "Polska" is no change and
    // the town, street and number stay.
    Kraj = pierwszaWielka(Kraj);
    if (Kraj != m_krajOstatni) {
        Miasto.clear();
        Ulica.clear();
        Nr.clear();
    }
}

void TMapa_SzukajAdresu2Logika::cbMiastoExit() { Miasto = pierwszaWielka(Miasto); }
void TMapa_SzukajAdresu2Logika::cbUlicaExit() { Ulica = pierwszaWielka(Ulica); }

bool TMapa_SzukajAdresu2Logika::wypelnijZPliku(const QString &nazwa, const QStringList &klucze,
                                               QStringList &lista)
{
    QStringList l;
    if (!velmo::czytajLinieCp1250(plik(nazwa), l) || l.size() < klucze.size())
        return false;
    for (int i = 0; i < klucze.size(); ++i)
        if (l.at(i) != klucze.at(i))
            return false;
    // A file with nothing after its keys still counts as a hit, so an empty list is remembered too
    // and the store is not asked again.
    lista = l.mid(klucze.size());
    // the line end of the last line leaves no entry
    while (!lista.isEmpty() && lista.last().isEmpty())
        lista.removeLast();
    return true;
}

// A file holds the list of one key only. Going back to an earlier country finds other keys in it,
// asks the store again and overwrites the file.
void TMapa_SzukajAdresu2Logika::zapiszPlik(const QString &nazwa, const QStringList &klucze,
                                           const QStringList &lista)
{
    // only a cache of the store's lists: a file that cannot be written is made again next time
    velmo::zapiszLinieCp1250(plik(nazwa), klucze + lista);
}

void TMapa_SzukajAdresu2Logika::cbKodEnter()
{
    // The list is looked for in memory, then in the file, then in the store. A reset key equals no
    // country, not even an empty one, so the first entry always goes on to the file.
    if (m_kodyDla == Kraj)
        return;
    Robocze::KursorCzekaj();
    m_kodyDla = Kraj;
    if (!wypelnijZPliku(QStringLiteral("LastKody.txt"), {Kraj}, ListaKodow)) {
        cacheGeo().ListaKodowPocztowych(Kraj, ListaKodow);
        zapiszPlik(QStringLiteral("LastKody.txt"), {Kraj}, ListaKodow);
    }
    Robocze::KursorDomyslny();
}

void TMapa_SzukajAdresu2Logika::cbMiastoEnter()
{
    if (m_miastaDla == Kraj)
        return;
    Robocze::KursorCzekaj();
    m_miastaDla = Kraj;
    if (!wypelnijZPliku(QStringLiteral("LastMiasta.txt"), {Kraj}, ListaMiast)) {
        cacheGeo().ListaNazwPodrzednych(Kraj, 3, ListaMiast);
        zapiszPlik(QStringLiteral("LastMiasta.txt"), {Kraj}, ListaMiast);
    }
    Robocze::KursorDomyslny();
}

void TMapa_SzukajAdresu2Logika::cbUlicaEnter()
{
    // Streets are kept by country and town together, since the same town name can occur in two
    // countries.
    if (m_uliceDla == std::pair(Kraj, Miasto))
        return;
    Robocze::KursorCzekaj();
    m_uliceDla = std::pair(Kraj, Miasto);
    if (!wypelnijZPliku(QStringLiteral("LastUlica.txt"), {Kraj, Miasto}, ListaUlic)) {
        // A miss in the file leaves the streets of the previous town in the list, so they are
        // removed before the store is asked.
        ListaUlic.clear();
        cacheGeo().ListaUlicMiasta(Miasto, TOCacheGeo::CzyPolska(Kraj), ListaUlic);
        zapiszPlik(QStringLiteral("LastUlica.txt"), {Kraj, Miasto}, ListaUlic);
    }
    Robocze::KursorDomyslny();
}

void TMapa_SzukajAdresu2Logika::KodZmieniony()
{
    // Szukaj takes the postal code only while the town or the street is empty, so emptying the
    // street lets a newly typed code count. UlicaZmieniona does the reverse and drops the code.
    Ulica.clear();
    Nr.clear();
}

void TMapa_SzukajAdresu2Logika::UlicaZmieniona() { Kod.clear(); }

void TMapa_SzukajAdresu2Logika::eGoogleChange()
{
    // Nothing is looked up while the text is being typed; several changes before the timer fires
    // cost a single lookup.
    m_timer = true;
    Edytowany = true;
}

void TMapa_SzukajAdresu2Logika::Timer1Timer()
{
    m_timer = false;
    if (!Edytowany)
        return;
    Edytowany = false;
    // The first comma divides the two numbers, so they need a '.' for their decimals: "52.2, 21.0"
    // gives latitude 52.2 and longitude 21.0.
    const qsizetype p = Google.indexOf(u',');
    if (p < 0)
        return;
    const double szer = Robocze::TekstNaLiczbeDef(Google.left(p).trimmed().toUtf8(), 0);
    const double dl = Robocze::TekstNaLiczbeDef(Google.mid(p + 1).trimmed().toUtf8(), 0);
    // A part that cannot be read becomes 0. The lookup is skipped only when both are 0; a single 0
    // is a valid coordinate.
    if (szer == 0 && dl == 0)
        return;
    // The longitude goes first here, the reverse of the typed order.
    const TRekAdresPozycji a = cacheGeo().AdresZWspolrzednych(dl, szer);
    Kraj = a.Kraj;
    Miasto = a.Miasto;
    Ulica = a.Ulica;
    Kod = a.KodPocztowy;
}

bool TMapa_SzukajAdresu2Logika::Szukaj()
{
    if (!Google.isEmpty()) {
        wynikWspolrzedne();
    } else if ((Miasto.isEmpty() || Ulica.isEmpty()) && !Kod.isEmpty()) {
        // the postal code path: the code's place as typed coordinates
        double dl = 0, szer = 0;
        cacheGeo().PozycjaKoduPocztowego(Kraj, Kod, dl, szer);
        Wynik = TRekAdresPozycji{};
        Wynik.Kraj = QStringLiteral("GOOGLE");
        // Latitude, comma, longitude: the same order as in the typed text, although the call above
        // fills the longitude first.
        Wynik.Wojewodztwo = QString::fromLatin1(velmo::mapy::adresy::Liczba8(szer) + ','
                                                + velmo::mapy::adresy::Liczba8(dl));
    } else {
        // the address path; the town and country are remembered for the next showing
        velmo::zapiszLinieCp1250(plik(QStringLiteral("szukadr2.cfg")), {Miasto, Kraj});
        Wynik = TRekAdresPozycji{};
        Wynik.Kraj = Kraj.left(TRekAdresPozycji::kKraj);
        Wynik.Miasto = Miasto.left(TRekAdresPozycji::kMiasto);
        Wynik.Ulica = Ulica.left(TRekAdresPozycji::kUlica);
        Wynik.NumerDomu = Nr.left(TRekAdresPozycji::kNumerDomu);
    }
    return dostarcz();
}

// --- the first dialog ----------------------------------------------------------------------------

void TMapa_SzukajAdresuLogika::FormCreate()
{
    ListaKrajow.clear();
    // With the store switched off the list of countries stays empty.
    if (cacheGeo().Wlaczony()) {
        cacheGeo().ListaNazwPodrzednych(QString(), 0, ListaKrajow);
        ListaKrajow = posortowane(ListaKrajow);
    }
}

void TMapa_SzukajAdresuLogika::FormShow()
{
    WynikFlaga = 0;
    Edytowany = false;
    QStringList l;
    // The order is that of the list written by Szukaj: town, country, region, county. When the
    // file cannot be read the country keeps its value, while the other three are cleared.
    if (velmo::czytajLinieCp1250(plik(QStringLiteral("szukadr.cfg")), l)) {
        WybraneMiasto = l.value(0);
        Kraj = l.value(1);
        WybranyRegion = l.value(2);
        WybranyPowiat = l.value(3);
    } else {
        WybraneMiasto.clear();
        WybranyRegion.clear();
        WybranyPowiat.clear();
    }
    Miasto = WybraneMiasto;
}

void TMapa_SzukajAdresuLogika::MiastoZmienione()
{
    Edytowany = true;
    Kod.clear();
}

void TMapa_SzukajAdresuLogika::MiastoExit()
{
    // The town is searched only if it was edited since the last search, so merely passing through
    // the field starts none.
    if (Edytowany)
        sbWyszWsp1Click();
}

void TMapa_SzukajAdresuLogika::UlicaLubNumerZmienione() { Kod.clear(); }

void TMapa_SzukajAdresuLogika::KodZmieniony()
{
    Miasto.clear();
    // ListaMiast and m_miasta share their indexes, so they are emptied together, and the chosen
    // line with them.
    ListaMiast.clear();
    m_miasta.clear();
    WybranaLinia = -1;
    Ulica.clear();
    Nr.clear();
}

void TMapa_SzukajAdresuLogika::sbWyszWsp1Click()
{
    Edytowany = false;
    TRekAdresPozycji a;
    a.Kraj = Kraj;
    a.Miasto = Miasto;
    m_miasta.clear();
    // a failed search gives an empty list
    if (Silnik)
        Silnik->SzukajMiejscowosci(a, m_miasta);
    ListaMiast.clear();
    // Line n describes m_miasta[n], in the form "town (region; county)", which tells towns of the
    // same name apart.
    for (const TRekAdresPozycji &m : m_miasta)
        ListaMiast.append(m.Miasto + QStringLiteral(" (") + m.Wojewodztwo + QStringLiteral("; ")
                          + m.Powiat + u')');
    WybranaLinia = -1;
    // The first hit is chosen at once, so Miasto changes from the typed text to the full line of
    // that hit.
    if (!ListaMiast.isEmpty())
        lbMiastaClick(0);
}

void TMapa_SzukajAdresuLogika::lbMiastaClick(int linia)
{
    if (linia < 0 || linia >= ListaMiast.size())
        return;
    WybranaLinia = linia;
    // From here on Miasto holds the whole line with its brackets; the bare name is kept in
    // WybraneMiasto.
    Miasto = ListaMiast.at(linia);
    const TRekAdresPozycji &m = m_miasta[size_t(linia)];
    WybraneMiasto = m.Miasto;
    WybranyRegion = m.Wojewodztwo;
    WybranyPowiat = m.Powiat;
}

void TMapa_SzukajAdresuLogika::SpeedButton1Click()
{
    Edytowany = false;
    TRekAdresPozycji a;
    a.Kraj = Kraj;
    a.Wojewodztwo = WybranyRegion;
    a.Powiat = WybranyPowiat;
    // The chosen name is used and not Miasto, whose text may be a list line with region and county
    // in it.
    a.Miasto = WybraneMiasto;
    a.Ulica = Ulica;
    ListaUlic.clear();
    if (Silnik)
        Silnik->SzukajUlic(a, ListaUlic);
}

void TMapa_SzukajAdresuLogika::SLUliceClick(int linia)
{
    if (linia >= 0 && linia < ListaUlic.size())
        Ulica = ListaUlic.at(linia);
}

bool TMapa_SzukajAdresuLogika::Szukaj()
{
    if (!Google.isEmpty()) {
        wynikWspolrzedne();
    } else if (!Kod.isEmpty()) {
        // Only the country and the code are passed on here, whereas the second dialog looks up the
        // place of the code itself.
        Wynik = TRekAdresPozycji{};
        Wynik.Kraj = Kraj.left(TRekAdresPozycji::kKraj);
        Wynik.KodPocztowy = Kod.left(TRekAdresPozycji::kKodPocztowy);
    } else {
        // The bare town name is saved, not the list line, so that FormShow can put it back into
        // the field as it is.
        velmo::zapiszLinieCp1250(plik(QStringLiteral("szukadr.cfg")),
                    {WybraneMiasto, Kraj, WybranyRegion, WybranyPowiat});
        Wynik = TRekAdresPozycji{};
        Wynik.Kraj = Kraj.left(TRekAdresPozycji::kKraj);
        // A chosen hit supplies region, county and town together. Without one the typed town is
        // used, and region and county stay empty.
        if (WybranaLinia >= 0 && WybranaLinia < int(m_miasta.size())) {
            const TRekAdresPozycji &m = m_miasta[size_t(WybranaLinia)];
            Wynik.Wojewodztwo = m.Wojewodztwo;
            Wynik.Powiat = m.Powiat;
            Wynik.Miasto = m.Miasto;
        } else {
            Wynik.Miasto = Miasto.left(TRekAdresPozycji::kMiasto);
        }
        Wynik.Ulica = Ulica.left(TRekAdresPozycji::kUlica);
        Wynik.NumerDomu = Nr.left(TRekAdresPozycji::kNumerDomu);
    }
    return dostarcz();
}
