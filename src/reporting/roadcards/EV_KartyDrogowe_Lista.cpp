/*
 * Turns card data into the texts and colours of list cells and keeps the state behind the list. A
 * display position is first mapped to a logical column and a grid row to a visible record;
 * TekstKomorki then builds the cell from the kind of that record. Fold marks, the anomaly filter
 * and the highlighted names take effect through Przebuduj, which recomputes the visible rows. The
 * grid, the PDF and the CSV all go through Komorka, so a change to a cell's text reaches all
 * three.
 */
#include "reporting/roadcards/EV_KartyDrogowe_Lista.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/PomoceEVSiatki.h"

#include <algorithm>
#include <array>

namespace EV_KartyDrogowe {

namespace {

// Indexed by the logical column number, so the order must follow the Kolumna enum.
const std::array<const char *, kKolumnListy> kdl_naglowki = {
        "Lp",
        "Nr karty",
        "Kierowca",
        "Pojazd",
        "Start",
        "Koniec",
        "Dystans",
        "Licznik|początkowy",
        "Licznik|końcowy",
        "Zużyte paliwo|CAN",
        "Śr. Zużycie| CAN",
        "Kraj (km)",
        "Zagranica|(km)",
        "Pustobiegi",
        "Km załadowane",
        "Suma tankowań|GPS",
        "Suma tankowań|(f.vat)",
        "Styl jazdy",
        "Inne koszty|f.vat",
};

QString kdl_tekst(const QByteArray &b)
{
    return QString::fromLatin1(b); // digits, points and dashes only
}

// D(x) + the unit and the three blanks the distance columns keep after it
QString kdl_km(std::int64_t metry)
{
    return kdl_tekst(Robocze::DystansTekst(metry)) + QStringLiteral("km   ");
}

QString kdl_litry(double l)
{
    return kdl_tekst(Robocze::LiczbaTekst1(l)) + u'L';
}

QString kdl_komorkaKarty(const TRekEkran &r, int kolumna)
{
    const TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    switch (kolumna) {
    case KolLp:
        // Gives "[+] 5" for the fifth card while it is folded and "[-] 5" once it is unfolded.
        return u'[' + QChar::fromLatin1(r.Zwiniecie) + QStringLiteral("] ") + QString::number(r.Lp);
    case KolNrKarty:
        return r.Etykieta;
    case KolKierowca:
        return r.Kierowcy;
    case KolPojazd:
        return r.NazwaPojazdu;
    case KolStart:
        // Time and place share the cell; the '|' puts the place on the second line.
        return kdl_tekst(Robocze::DataCzasTekstMin2(r.Start())) + u'|' + r.MiejsceStart;
    case KolKoniec:
        return kdl_tekst(Robocze::DataCzasTekstMin2(r.Koniec())) + u'|' + r.MiejsceKoniec;
    case KolDystans:
        return kdl_km(s.Dystans());
    case KolLicznikPoczatkowy:
        return kdl_tekst(Robocze::DystansTekst(s.LicznikPoczatek())) + QStringLiteral("km");
    case KolLicznikKoncowy:
        return kdl_tekst(Robocze::DystansTekst(s.LicznikKoniec())) + QStringLiteral("km");
    case KolPaliwoCAN:
        return kdl_litry(s.ZuzycieLicznik());
    case KolSrednieZuzycieCAN:
        // The unit depends on the vehicle's TP1: 14 shows consumption per hour, other values per
        // 100 km.
        return kdl_tekst(Robocze::LiczbaTekst1(s.SrednieZuzycieLicznik()))
               + (r.TP1 == 14 ? QStringLiteral("L/h") : QStringLiteral("L/100km"));
    case KolKraj:
        return kdl_km(s.DystansWKraju());
    case KolZagranica:
        // The distance abroad is not stored but derived: 500000 m in total with 320000 m in the
        // country leaves 180000 m. The subtraction is done in 64 bits.
        return kdl_km(std::int64_t(s.Dystans()) - s.DystansWKraju());
    case KolPustobiegi:
        return kdl_km(r.Pustobiegi);
    case KolZaladowane:
        return kdl_km(std::int64_t(s.Dystans()) - r.Pustobiegi);
    case KolTankowaniaGPS:
        return kdl_litry(s.Tankowania());
    case KolTankowaniaFaktury:
        return kdl_litry(s.Serwer96());
    case KolStylJazdy:
        return QString();
    case KolInneKoszty:
        return TekstKosztow(r.InneKoszty);
    default:
        return QString();
    }
}

// The headings of the rows under a card reuse the card's own columns. The cases here must match
// those of kdl_komorkaWpisu, or a heading would stand over the wrong value.
QString kdl_komorkaNaglowkaRQ(int kolumna)
{
    switch (kolumna) {
    case KolNrKarty:
        return QStringLiteral("Czas");
    case KolKierowca:
        return QStringLiteral("Status");
    case KolPojazd:
        return QStringLiteral("Dane");
    case KolStart:
        return QStringLiteral("Lokalizacja");
    case KolLicznikPoczatkowy:
        return QStringLiteral("Licznik pocz.");
    default:
        return QString();
    }
}

QString kdl_komorkaWpisu(const TRekEkran &r, int kolumna)
{
    switch (kolumna) {
    case KolNrKarty:
        return kdl_tekst(Robocze::DataCzasTekst(r.Czas));
    case KolKierowca:
        return r.Etykieta;
    case KolPojazd:
        // In an entry row MiejsceKoniec carries the message content, not a place;
        // DodajKartyPojazdu fills it that way, and the heading above it is "Dane".
        return r.MiejsceKoniec;
    case KolStart:
        return r.MiejsceStart;
    case KolLicznikPoczatkowy:
        return kdl_tekst(Robocze::DystansTekst(r.Licznik)) + QStringLiteral("km");
    default:
        return QString();
    }
}

} // namespace

QString NaglowekKolumny(int kolumna)
{
    if (kolumna < 0 || kolumna >= kKolumnListy)
        kolumna = 0;
    return QString::fromUtf8(kdl_naglowki[std::size_t(kolumna)]);
}

QString NazwaKolumnyWyboru(int kolumna)
{
    return NaglowekKolumny(kolumna).replace(u'|', u' ');
}

QString TekstKosztow(const TKoszty &koszty)
{
    QStringList czesci;
    for (const TKoszt &k : koszty) {
        // Free slots hold -1, so this test skips them together with zero sums. Amounts are in
        // hundredths: 12050 with PLN gives "120.50PLN".
        if (k.Kwota > 0)
            czesci.append(kdl_tekst(Robocze::SetneNaTekst(k.Kwota)) + k.Waluta);
    }
    return czesci.join(QStringLiteral("; "));
}

void TekstKomorki(const TRekEkran *wiersz, int kolumna, TKomorkaDruku &k)
{
    if (kolumna < 0 || kolumna >= kKolumnListy)
        kolumna = 0;
    // The size is set before the branches, and each branch sets text, background and colour, so
    // nothing of the cell's earlier content remains.
    k.Rozmiar = kRozmiarCzcionki;
    if (!wiersz) {
        k.Tekst = NaglowekKolumny(kolumna);
        k.Tlo = kTloNaglowkaListy;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    switch (wiersz->Rodzaj) {
    case Karta: {
        k.Tekst = kdl_komorkaKarty(*wiersz, kolumna);
        // Just the start or end cell that breaks continuity takes the warning colours; the rest of
        // the card's row keeps its normal look.
        const bool zlaKomorka = (kolumna == KolStart && !wiersz->StartZgodny)
                                || (kolumna == KolKoniec && !wiersz->KoniecZgodny);
        k.Tlo = zlaKomorka ? kTloAnomalii : kTloKarty;
        k.Kolor = zlaKomorka ? kTekstAnomalii : velmo::kKolorCzarny;
        break;
    }
    case NaglowekRQ:
        k.Tekst = kdl_komorkaNaglowkaRQ(kolumna);
        k.Tlo = kTloNaglowkaListy;
        k.Kolor = velmo::kKolorBialy;
        break;
    default:
        k.Tekst = kdl_komorkaWpisu(*wiersz, kolumna);
        k.Tlo = kTloWpisu;
        k.Kolor = velmo::kKolorCzarny;
        break;
    }
}

void TekstPodsumowania(const TSumy &s, int kolumna, int wiersz, TKomorkaDruku &k)
{
    // The captions stand in the order of the cases in the switch below; both must change together.
    static const char *const podpisy[kWierszePodsumowania] = {
            "Ilość pojazdów",      "Ilość kart",     "Pustobiegi",        "Km załadowane",
            "Kraj (km)",           "Zagranica (km)", "Suma tankowań GPS", "Suma tankowań (f.vat)",
            "Inne koszty (f.vat)",
    };
    k.Rozmiar = kRozmiarCzcionki;
    k.Tekst.clear();
    // A row outside the page gets an empty text and keeps the colours the caller passed in.
    if (wiersz < 0 || wiersz >= kWierszePodsumowania)
        return;
    if (kolumna == 0) {
        k.Tekst = QString::fromUtf8(podpisy[wiersz]);
        k.Tlo = kTloNaglowkaListy;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    k.Tlo = kTloKarty;
    k.Kolor = velmo::kKolorCzarny;
    switch (wiersz) {
    case 0:
        k.Tekst = QString::number(s.Pojazdy);
        break;
    case 1:
        k.Tekst = QString::number(s.Karty);
        break;
    case 2:
        k.Tekst = kdl_km(s.Pustobiegi);
        break;
    case 3:
        k.Tekst = kdl_km(std::int64_t(s.Dystans) - s.Pustobiegi);
        break;
    case 4:
        k.Tekst = kdl_km(s.DystansWKraju);
        break;
    case 5:
        k.Tekst = kdl_km(std::int64_t(s.Dystans) - s.DystansWKraju);
        break;
    case 6:
        k.Tekst = kdl_litry(s.Zatankowano);
        break;
    case 7:
        k.Tekst = kdl_litry(s.Faktury);
        break;
    // The range check above leaves row 8 as the one value that arrives here.
    default:
        k.Tekst = TekstKosztow(s.InneKoszty);
        break;
    }
}

int WysokoscWiersza(const TRekEkran *wiersz)
{
    if (!wiersz)
        return kWysokoscNaglowka;
    // Heading and entry rows share the lower height.
    return wiersz->Rodzaj == Karta ? kWysokoscKarty : kWysokoscWpisu;
}

velmo::ColumnOrderSpec SpecKolejnosciKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kKolumnListy;
    s.places = kPozycjiListy;
    // The default order is the numbering itself: 0, 1, 2 up to 18.
    for (int i = 0; i < kKolumnListy; ++i)
        s.defaultOrder.push_back(i);
    s.acceptedFirst = 0;
    s.acceptedLast = kKolumnListy - 1;
    s.lastFilePlace = kKolumnListy - 1;
    s.linesWritten = kKolumnListy;
    // Widths cover all 20 positions, one more than there are columns.
    s.widths.assign(std::size_t(kPozycjiListy), 100);
    return s;
}

void WypelnijWyborKolumn(velmo::ColumnChoice &wybor)
{
    wybor.NazwaPliku = QString::fromLatin1(kPlikWyboru);
    // The chooser is emptied first because this function runs again on the same object each time
    // the visible columns are determined.
    wybor.Wyczysc();
    for (int i = 0; i < kKolumnListy; ++i)
        wybor.DodajKolumne(NazwaKolumnyWyboru(i), i < kStalychKolumn);
    wybor.Wczytaj();
}

// --- the list -------------------------------------------------------------------------------

TListaKart::TListaKart()
    : Kolejnosc(SpecKolejnosciKolumn())
{
    // A new list has the default order and widths but already the saved column choice. The order
    // file is read later, by WczytajKolejnoscKolumn.
    WypelnijWyborKolumn(Wybor);
    Kolejnosc.UstawDomyslnaKolejnosc();
    Kolejnosc.UstawDomyslneSzerokosci();
}

void TListaKart::WczytajKolejnoscKolumn()
{
    Kolejnosc.PrzygotujKolejnosc();
}

bool TListaKart::ZapiszKolejnoscKolumn() const
{
    return Kolejnosc.ZapiszKolejnosc();
}

int TListaKart::UstalWidoczneKolumny()
{
    // The choice is read again before filtering, so the saved state decides which columns stay.
    WypelnijWyborKolumn(Wybor);
    return Kolejnosc.OdfiltrujKolumny([this](int id) { return Wybor.CzyWidoczna(id); });
}

int TListaKart::PrzywrocKolumny()
{
    // Filtering takes unchecked columns out of the order. They have to be appended again first, or
    // a column that has just been checked could not come back.
    Kolejnosc.UzupelnijKolejnosc();
    return UstalWidoczneKolumny();
}

bool TListaKart::PrzesunKolumne(int z, int na, bool *zapisano)
{
    // Set before the early return, so the caller gets a defined value even when nothing moves.
    if (zapisano)
        *zapisano = false;
    if (!Kolejnosc.PrzesunKolumne(z, na))
        return false;
    // A failed write is reported through zapisano alone; the return value still says that the
    // column moved.
    const bool ok = ZapiszKolejnoscKolumn();
    if (zapisano)
        *zapisano = ok;
    return true;
}

int TListaKart::KolumnaNaPozycji(int pozycja) const
{
    if (pozycja < 0 || pozycja >= kPozycjiListy)
        return 0;
    return Kolejnosc.KolumnaNaPozycji(pozycja);
}

const TRekEkran *TListaKart::Wiersz(int wierszSiatki) const
{
    if (wierszSiatki < 1 || wierszSiatki > LiczbaWierszy())
        return nullptr;
    // Grid row 1 is the first visible record, at index 0, because the header takes grid row 0.
    return Stan.Widoczne[std::size_t(wierszSiatki - 1)];
}

void TListaKart::Komorka(int kolumnaWysw, int wiersz, TKomorkaDruku &k) const
{
    const int kolumna = KolumnaNaPozycji(kolumnaWysw);
    // The header is settled here, before Wiersz is asked. Wiersz returns nullptr for a missing row
    // too, and TekstKomorki would draw that as a header.
    if (wiersz <= 0) {
        TekstKomorki(nullptr, kolumna, k);
        return;
    }
    const TRekEkran *r = Wiersz(wiersz);
    if (!r) {
        // the one empty row of an empty list
        k.Tekst.clear();
        k.Rozmiar = kRozmiarCzcionki;
        k.Tlo = kTloKarty;
        k.Kolor = velmo::kKolorCzarny;
        return;
    }
    TekstKomorki(r, kolumna, k);
}

TFunkcjaKomorki TListaKart::FunkcjaKomorki() const
{
    // The function holds a pointer to this list and reads its state at each call. The list must
    // outlive it, and later folds or column moves show through it.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        Komorka(kolumna, wiersz, k);
    };
}

void TListaKart::UstawWyroznione(const velmo::RoadCardOptions &opcje)
{
    // This just stores the names and checks; the visible rows change at the next Przebuduj.
    Wyroznione = opcje.WyroznioneNazwy();
    WpisyRQ = opcje.WpisyRQ;
    ZaznaczoneRQ = opcje.ZaznaczoneRQ;
}

void TListaKart::Przebuduj()
{
    // The full entry list with its checks takes precedence; the plain list of names serves when
    // there are no entries.
    if (WpisyRQ.isEmpty())
        UstalWidoczneWiersze(Stan, Wyroznione, TylkoAnomalie);
    else
        UstalWidoczneWiersze(Stan, WpisyRQ, ZaznaczoneRQ, TylkoAnomalie);
    Stan.Migawka = Stan.Widoczne;
}

void TListaKart::UstawTylkoAnomalie(bool tylko)
{
    TylkoAnomalie = tylko;
    Przebuduj();
}

bool TListaKart::PrzelaczZwiniecie(int wierszSiatki)
{
    if (wierszSiatki < 1 || wierszSiatki > LiczbaWierszy())
        return false;
    // The pointer outlives the rebuild below, since Stan.Wszystkie owns the record and Widoczne
    // merely refers to it.
    TRekEkran *karta = Stan.Widoczne[std::size_t(wierszSiatki - 1)];
    if (karta->Rodzaj != Karta)
        return false;
    // The mark is flipped before the rebuild, which reads it to decide whether the rows under the
    // card are shown.
    karta->Zwiniecie = karta->Zwiniecie == '+' ? '-' : '+';
    Przebuduj();
    return true;
}

void TListaKart::UstawZwiniecieKart(bool rozwin)
{
    UstawZwiniecie(Stan, rozwin);
    Przebuduj();
}

std::vector<int> TListaKart::DopasujKolumny(const QFont &czcionka, bool tytulyPogrubione)
{
    PomoceEV::Siatka s;
    s.kolumny = LiczbaKolumn();
    // An empty list is measured with the header and one blank row, for which Komorka supplies the
    // cell.
    s.wiersze = std::max(2, LiczbaWierszy() + 1);
    s.czcionka = czcionka;
    // The caller's font gives the typeface; the size is the one the cells are drawn with.
    s.czcionka.setPointSize(kRozmiarCzcionki);
    s.tytulyPogrubione = tytulyPogrubione;
    const std::vector<int> w = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [this](int kolumna, int wiersz, QString &tekst, int &rozmiar) {
                TKomorkaDruku k;
                Komorka(kolumna, wiersz, k);
                tekst = k.Tekst;
                rozmiar = k.Rozmiar;
            });
    // The widths are stored with the column order as well as returned, so they can follow a column
    // that is moved.
    Kolejnosc.ZapiszSzerokosciKolumn(w);
    return w;
}

void TListaKart::UstawTabele(TDrukPDFRdzen &w) const
{
    w.LiczbaKolumn = LiczbaKolumn();
    // The header is row 0, so the index of the last row equals the number of visible rows.
    w.OstatniWiersz = LiczbaWierszy();
    w.Komorka = FunkcjaKomorki();
}

WynikEksportu TListaKart::EksportPDF(const QString &plik) const
{
    TODrukPDF_NW w;
    // The table has to be set up first, because the wrapper below takes over the cell function
    // stored by this call.
    UstawTabele(w);
    // the writer draws every cell on one line and drops the '|' that parts the grid's two lines
    // ("07:30|Warszawa", "Licznik|początkowy"): a blank keeps the two parts apart
    w.Komorka = [komorka = w.Komorka](int kolumna, int wiersz, TKomorkaDruku &k) {
        komorka(kolumna, wiersz, k);
        k.Tekst.replace(u'|', u' ');
    };
    return w.Eksportuj({QStringLiteral("Karty drogowe")}, false, plik);
}

WynikEksportu TListaKart::EksportCSV(const QString &plik) const
{
    TODrukPDF_NW w;
    UstawTabele(w);
    // Without a name the writer handles the whole export. With one, this method writes directly
    // and reports a failure itself.
    if (plik.isEmpty())
        return w.EksportujCSVDoPliku();
    velmo::ui().setBusyCursor(true);
    const bool ok = w.ZapiszCSV(plik);
    // The busy cursor is switched off before a possible error message appears.
    velmo::ui().setBusyCursor(false);
    if (!ok) {
        velmo::ui().showMessage(
                QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(plik, w.OstatniBlad()),
                QStringLiteral("Błąd zapisu pliku"));
        return WynikEksportu::Blad;
    }
    return WynikEksportu::Zapisany;
}

} // namespace EV_KartyDrogowe
