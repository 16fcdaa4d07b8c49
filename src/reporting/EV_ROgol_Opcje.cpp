/*
 * Keeps the options of a report in a fixed-size byte record and moves them between that record, a
 * form of named controls, an option template and two files. The table of PolaOpcjiROgol drives the
 * defaults and both directions between record and form; KluczeSzablonu does the same between form
 * and template. A template never meets the record directly: its values pass through a form first.
 * OperationReportOptions holds the loaded record and the list of minimum times. Its Zapisz writes
 * files only, so Wczytaj must follow before Rekord shows the saved values.
 */
#include "reporting/EV_ROgol_Opcje.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

// --- the record ----------------------------------------------------------------------------------

QByteArray TRekOpcjeROgol::bajty() const
{
    // A deep copy of the image, so the result stays valid when the record changes or goes.
    return QByteArray(reinterpret_cast<const char *>(m_obraz.data()), kRozmiar);
}

// Takes the first kRozmiar bytes and ignores what follows them. Shorter input leaves the record
// untouched, so values set before the call survive a false.
bool TRekOpcjeROgol::ustawBajty(const QByteArray &bytes)
{
    if (bytes.size() < kRozmiar)
        return false;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), kRozmiar,
                m_obraz.begin());
    return true;
}

// A number lies in the image as four little-endian bytes, whatever the machine's own order: 540 is
// 1C 02 00 00. The offset is not checked here and must leave four bytes inside the image.
std::int32_t TRekOpcjeROgol::liczba(int offset) const
{
    return qFromLittleEndian<std::int32_t>(m_obraz.data() + offset);
}

void TRekOpcjeROgol::ustawLiczbe(int offset, std::int32_t value)
{
    qToLittleEndian<std::int32_t>(value, m_obraz.data() + offset);
}

// Reduces the stored number to 1, 2 or 3; a stored 0 or 7 reads as 2. PokazOpcje picks its radio
// button by the same rule, so the two must change together.
int TRekOpcjeROgol::zrodloLicznika() const
{
    const std::int32_t z = liczba(ZrodloLKM);
    return z == 1 || z == 3 ? z : 2;
}

// --- the fields ----------------------------------------------------------------------------------

const std::vector<PoleOpcjiROgol> &PolaOpcjiROgol()
{
    using P = PoleOpcjiROgol;
    using R = TRekOpcjeROgol;
    // Each row gives a control's name, label, unit, offset in the record, kind, default and the
    // number used when its text does not parse. OpcjeDomyslne, PokazOpcje and RekordZFormularza
    // walk this table, so a new row serves all three, but templates carry the control only when
    // KluczeSzablonu gets a row too. The radio buttons have no row here and are handled separately
    // in each of the three. The table is built once, and the reference stays valid after the call.
    static const std::vector<P> pola = [] {
        std::vector<P> v = {
                {"cbJazda", "Tryb jazdy", "", R::Jazda, P::Przelacznik, 1, 0},
                {"cbObszar", "Pobyt w obszarach", "", R::Obszar, P::Przelacznik, 1, 0},
                {"cbIdent", "Identyfikację", "", R::Ident, P::Przelacznik, 1, 0},
                {"cbOkres", "Okres zaawansowany", "", R::Okres, P::Przelacznik, 1, 0},
                {"cbTankowania", "Tankowania", "", R::Tankowania, P::Przelacznik, 1, 0},
                {"cbUbytki", "Ubytki", "", R::Ubytki, P::Przelacznik, 1, 0},
                {"cbTemp", "Temperaturę", "", R::Temp, P::Przelacznik, 1, 0},
                {"cbRPMMax", "Przekroczenie obrotów silnika", "", R::RPMMax, P::Przelacznik, 1, 0},
                {"cbMaxV", "Przekroczenie prędkości", "", R::MaxV, P::Przelacznik, 1, 0},
                {"cbKrajZagr", "Kraj / zagranica", "", R::KrajZagr, P::Przelacznik, 0, 0},
        };
        static const char *const linie[12][2] = {
                {"cbLiniaIn1", "Wejście 1"},   {"cbLiniaIn2", "Wejście 2"},
                {"cbLiniaIn3", "Wejście 3"},   {"cbLiniaIn4", "Wejście 4"},
                {"cbLiniaIn5", "Wejście 5"},   {"cbLiniaIn6", "Wejście 6"},
                {"cbLiniaIn7", "Wejście 7"},   {"cbLiniaIn8", "Wejście 8"},
                {"cbLiniaIn9", "Wejście 9"},   {"cbLiniaIn10", "Wejście 10"},
                {"cbLiniaIn11", "Wejście 11"}, {"cbLiniaIn12", "Wejście 12"},
        };
        // The twelve inputs take consecutive offsets: n = 0 puts cbLiniaIn1 at LiniaIn1, n = 11
        // puts cbLiniaIn12 at LiniaIn1 + 11.
        for (int n = 0; n < 12; ++n)
            v.push_back({linie[n][0], linie[n][1], "", R::LiniaIn1 + n, P::Przelacznik, 1, 0});
        // cbTemp4 to cbTemp6 are placed relative to Temp3, the last at Temp3 + 3, so moving Temp3
        // moves them along. Defaults of the Setne kind are already in hundredths: 540 stands for
        // 5.40 and 84 for 0.84.
        const std::vector<P> reszta = {
                {"cbPozycja", "Pozycję", "", R::Pozycja, P::Przelacznik, 1, 0},
                {"cbAutoAdres", "Automatycznie wyznaczaj lokalizację", "", R::AutoAdres,
                 P::Przelacznik, 1, 0},
                {"cbSkokLKM", "Skok licznika kilometrów (can)", "", R::SkokLKM, P::Przelacznik, 1,
                 0},
                {"cbSkokLPAL", "Skok licznika paliwa (can)", "", R::SkokLPAL, P::Przelacznik, 1, 0},
                {"cbPomiarOkresowy", "Pomiar okresowy", "", R::PomiarOkresowy, P::Przelacznik, 1,
                 0},
                {"cbZdarzenie", "Zdarzenie", "", R::Zdarzenie, P::Przelacznik, 1, 0},
                {"cbStan", "Stan", "", R::Stan, P::Przelacznik, 1, 0},
                {"cbPaliwo", "Paliwo", "", R::Paliwo, P::Przelacznik, 1, 0},
                {"cbLicznik", "Licznik km", "", R::Licznik, P::Przelacznik, 1, 0},
                {"cbLicznikPal", "Licznik paliwa", "", R::LicznikPal, P::Przelacznik, 1, 0},
                {"cbTemp1a", "Temperatura 1", "", R::Temp1, P::Przelacznik, 1, 0},
                {"cbTemp2", "Temperatura 2", "", R::Temp2, P::Przelacznik, 1, 0},
                {"cbTemp3", "Temperatura 3", "", R::Temp3, P::Przelacznik, 1, 0},
                {"cbTemp4", "Temperatura 4", "", R::Temp3 + 1, P::Przelacznik, 1, 0},
                {"cbTemp5", "Temperatura 5", "", R::Temp3 + 2, P::Przelacznik, 1, 0},
                {"cbTemp6", "Temperatura 6", "", R::Temp3 + 3, P::Przelacznik, 1, 0},
                {"cbNapiecie", "Napięcie", "", R::Napiecie, P::Przelacznik, 1, 0},
                // like every other switch of "Analizuj: " but the country changes
                {"cbObrotyJalowe", "Obroty jałowe", "", R::ObrotyJalowe, P::Przelacznik, 1, 0},
                {"eJazdaMinV", "Pomijaj jazdy krótsze niż:", "min.", R::JazdaMinV, P::Liczba, 0, 0},
                {"cbNieUwzgledniajKorLKM",
                 "Nie uwzględniaj w podsumowaniach ręcznych korekt licznika km", "",
                 R::NieUwzgledniajKorLKM, P::Przelacznik, 1, 0},
                {"cbNieUwzgledniajSkokowLPal",
                 "Nie uwzględniaj w podsumowaniach skoków licznika paliwa", "",
                 R::NieUwzgledniajSkokowLPal, P::Przelacznik, 0, 0},
                {"cbNieUwzgledniajSkokowLKM",
                 "Nie uwzględniaj w podsumowaniach skoków licznika kilometrów", "",
                 R::NieUwzgledniajSkokowLKM, P::Przelacznik, 0, 0},
                {"cbUwzgledniajBrakiLKM", "Uwzględniaj w podsumowaniach braki licznika kilometrów",
                 "", R::UwzgledniajBrakiLKM, P::Przelacznik, 1, 0},
                {"cbNiedopOkrAutoWykryw",
                 "Automatycznie wykrywaj brak dopasowania okresu do metadanych: ", "",
                 R::NiedopOkrAutoWykryw, P::Przelacznik, 1, 0},
                {"eNiedopOkrMinOkr", "Dla okresów krótszych niż: ", "h", R::NiedopOkrMinOkr,
                 P::Liczba, 48, 48},
                {"eNiedopOkrMaxRozb", "Maksymalna dopuszczalna rozbieżnośc zadanego okresu:", "min",
                 R::NiedopOkrMaxRozb, P::Liczba, 10, 10},
                {"eKosztPaliwa", "Koszt paliwa:", "", R::KosztPaliwa, P::Setne, 540, 0},
                {"cbPobytyObs_RQ", "Dodaj do podsumowania obszarów informacje z komunikatora", "",
                 R::PobytyObs_RQ, P::Przelacznik, 1, 0},
                {"cbPominObsZACC", "Pomiń pobyty w obszarach bez wyłączenia stacyjki", "",
                 R::PominObsZACC, P::Przelacznik, 1, 0},
                {"cbDlaKierowcyBrakTank", "Pomiń zarejestrowane tankowania w raporcie dla kierowcy",
                 "", R::DlaKierowcyBrakTank, P::Przelacznik, 0, 0},
                {"cbBrakOFFWe", "Pomiń wyłączenia na liście aktywacji wejść", "", R::BrakOFFWe,
                 P::Przelacznik, 1, 0},
                {"cbMinTObs1", "Uwzględnij minimalne czasy pobytów w obszarach", "", R::MinTObs1,
                 P::Przelacznik, 0, 0},
                {"eMinCzasOpuszczenia", "Pomiń opuszczenie obszaru jeśli krótsze niż:", "min.",
                 R::MinCzasOpuszczenia, P::Liczba, 0, 0},
                {"eJazdaProg1", "Próg jazdy 1:", "min.", R::JazdaProg1, P::Liczba, 120, 120},
                {"eJazdaProg2", "Próg jazdy 2:", "min.", R::JazdaProg2, P::Liczba, 240, 240},
                {"eJazdaProgT1", "Minimalna przerwa:", "min.", R::JazdaProgT1, P::Liczba, 15, 15},
                {"eJazdaProgT2", "Minimalna przerwa:", "min.", R::JazdaProgT2, P::Liczba, 30, 30},
                {"cbProgiJazd", "Progi czasu jazdy: ", "", R::ProgiJazd, P::Przelacznik, 0, 0},
                {"eOdplatnosc", "Odpłatność:", "", R::Odplatnosc, P::Setne, 84, 0},
                {"cbBrakiLKMBrakWysw", "Nie pokazuj braku licznika kilometrów", "",
                 R::BrakiLKMBrakWysw, P::Przelacznik, 0, 0},
        };
        v.insert(v.end(), reszta.begin(), reszta.end());
        return v;
    }();
    return pola;
}

// Control names of the switches that choose what is analysed. They must match the names in
// PolaOpcjiROgol letter for letter, cbTemp1a with its suffix included. cbPozycja and cbAutoAdres
// are switches in that table too, but are not part of this list.
const QStringList &PrzelacznikiAnalizy()
{
    static const QStringList k = [] {
        QStringList l = {"cbJazda",      "cbObszar", "cbIdent", "cbOkres",
                         "cbTankowania", "cbUbytki", "cbTemp",  "cbRPMMax"};
        // Counts from 1 because it builds names; the offsets in PolaOpcjiROgol count from 0.
        for (int n = 1; n <= 12; ++n)
            l.append(QStringLiteral("cbLiniaIn%1").arg(n));
        l << "cbMaxV"
          << "cbKrajZagr"
          << "cbSkokLKM"
          << "cbSkokLPAL"
          << "cbPomiarOkresowy"
          << "cbZdarzenie"
          << "cbStan"
          << "cbPaliwo"
          << "cbLicznik"
          << "cbLicznikPal"
          << "cbTemp1a"
          << "cbTemp2"
          << "cbTemp3"
          << "cbTemp4"
          << "cbTemp5"
          << "cbTemp6"
          << "cbNapiecie"
          << "cbObrotyJalowe";
        return l;
    }();
    return k;
}

namespace EV_ROgol_Opcje {

namespace {

// Meant for the plain ASCII control names and template keys. The labels of PolaOpcjiROgol hold
// Polish letters and would not survive a Latin-1 reading.
QString name(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

// Sets every option to its default, whatever the record held before. The fresh record comes first
// so that bytes covered by no table row keep nothing of the old content.
void OpcjeDomyslne(TRekOpcjeROgol &rekord)
{
    rekord = TRekOpcjeROgol();
    for (const PoleOpcjiROgol &p : PolaOpcjiROgol()) {
        if (p.rodzaj == PoleOpcjiROgol::Przelacznik)
            rekord.ustawPrzelacznik(p.offset, p.domyslna != 0);
        else
            rekord.ustawLiczbe(p.offset, p.domyslna);
    }
    // The two radio groups are outside the table and get their defaults here: source 2, and the
    // second button of the payment pair.
    rekord.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 2);
    rekord.ustawPrzelacznik(TRekOpcjeROgol::OdplatnoscPraca, false);
}

// Turns the record into control values, the reverse of RekordZFormularza. Switches and radio
// buttons go to przelaczniki, both kinds of numbers go to teksty as the user would type them.
TFormularzOpcjiROgol PokazOpcje(const TRekOpcjeROgol &rekord)
{
    TFormularzOpcjiROgol f;
    for (const PoleOpcjiROgol &p : PolaOpcjiROgol()) {
        switch (p.rodzaj) {
        case PoleOpcjiROgol::Przelacznik:
            f.przelaczniki.insert(name(p.kontrolka), rekord.przelacznik(p.offset));
            break;
        case PoleOpcjiROgol::Liczba:
            f.teksty.insert(name(p.kontrolka), QString::number(rekord.liczba(p.offset)));
            break;
        // SetneNaTekst works in the CP1250 code page, so its text is converted before it enters
        // the form; RekordZFormularza converts back on the way in.
        case PoleOpcjiROgol::Setne:
            f.teksty.insert(name(p.kontrolka),
                            velmo::fromCp1250(Robocze::SetneNaTekst(rekord.liczba(p.offset))));
            break;
        }
    }
    const std::int32_t z = rekord.liczba(TRekOpcjeROgol::ZrodloLKM);
    f.przelaczniki.insert(QStringLiteral("rbLKM1"), z == 1);
    f.przelaczniki.insert(QStringLiteral("rbLKM3"), z == 3);
    // Takes every value other than 1 and 3, so exactly one of the three buttons is on even when
    // the record holds an unexpected number.
    f.przelaczniki.insert(QStringLiteral("rbLKM2"), z != 1 && z != 3);
    const bool praca = rekord.przelacznik(TRekOpcjeROgol::OdplatnoscPraca);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPraca"), praca);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"), !praca);
    return f;
}

// Builds a record from the form alone. It starts from a fresh record, not from the loaded one, so
// bytes that neither the table nor the radio groups cover are not carried over from the file.
TRekOpcjeROgol RekordZFormularza(const TFormularzOpcjiROgol &formularz)
{
    TRekOpcjeROgol r;
    for (const PoleOpcjiROgol &p : PolaOpcjiROgol()) {
        const QString key = name(p.kontrolka);
        switch (p.rodzaj) {
        case PoleOpcjiROgol::Przelacznik:
            r.ustawPrzelacznik(p.offset, formularz.przelacznik(key));
            break;
        case PoleOpcjiROgol::Liczba:
            // Text that is no number falls back to the row's own value: "abc" gives 48 in
            // eNiedopOkrMinOkr but 0 in eJazdaMinV. A number that parses is stored without a range
            // check.
            r.ustawLiczbe(p.offset, velmo::strToIntDef(formularz.tekst(key), p.zastepcza));
            break;
        case PoleOpcjiROgol::Setne: {
            const double v = Robocze::TekstNaLiczbeDef(velmo::toCp1250(formularz.tekst(key)), 0);
            // Rounding is needed because the product may fall just short: 0.29 * 100 is 28.999...
            // in a double and would be cut to 28. An exact half goes to the even neighbour, so
            // 0.125 becomes 12 and 0.375 becomes 38. Text that does not parse was already turned
            // into 0.
            r.ustawLiczbe(p.offset, velmo::roundHalfEvenToInt(v * 100));
            break;
        }
        }
    }
    // With no button on, the source is 2, the same as for rbLKM2; if several were on, rbLKM1 would
    // win over rbLKM3.
    int zrodlo = 2;
    if (formularz.przelacznik(QStringLiteral("rbLKM1")))
        zrodlo = 1;
    else if (formularz.przelacznik(QStringLiteral("rbLKM3")))
        zrodlo = 3;
    r.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, zrodlo);
    r.ustawPrzelacznik(TRekOpcjeROgol::OdplatnoscPraca,
                       formularz.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return r;
}

// Pairs each template key with its control and tells whether the value is logical or text. Key and
// control differ in two rows: cbident stands for cbIdent and cbTemp1 for cbTemp1a. Changing a key
// cuts the link to templates saved under it. A control without a row is absent from the form that
// FormularzZSzablonu builds; rbOdplatnoscPozostale is the one radio button left out, since it is
// derived there.
const std::vector<KluczSzablonu> &KluczeSzablonu()
{
    static const std::vector<KluczSzablonu> k = [] {
        std::vector<KluczSzablonu> v = {
                {"cbJazda", "cbJazda", true},
                {"cbObszar", "cbObszar", true},
                {"cbident", "cbIdent", true},
                {"cbOkres", "cbOkres", true},
                {"cbTankowania", "cbTankowania", true},
                {"cbUbytki", "cbUbytki", true},
                {"cbTemp", "cbTemp", true},
                {"cbRPMMax", "cbRPMMax", true},
                {"cbPozycja", "cbPozycja", true},
                {"cbMaxV", "cbMaxV", true},
                {"cbNieUwzgledniajKorLKM", "cbNieUwzgledniajKorLKM", true},
                {"cbKrajZagr", "cbKrajZagr", true},
                {"cbAutoAdres", "cbAutoAdres", true},
                {"cbSkokLKM", "cbSkokLKM", true},
                {"cbPomiarOkresowy", "cbPomiarOkresowy", true},
                {"cbSkokLPAL", "cbSkokLPAL", true},
        };
        static const char *const linie[12]
                = {"cbLiniaIn1", "cbLiniaIn2",  "cbLiniaIn3",  "cbLiniaIn4",
                   "cbLiniaIn5", "cbLiniaIn6",  "cbLiniaIn7",  "cbLiniaIn8",
                   "cbLiniaIn9", "cbLiniaIn10", "cbLiniaIn11", "cbLiniaIn12"};
        for (const char *l : linie)
            v.push_back({l, l, true});
        const std::vector<KluczSzablonu> reszta = {
                {"cbZdarzenie", "cbZdarzenie", true},
                {"cbStan", "cbStan", true},
                {"cbPaliwo", "cbPaliwo", true},
                {"cbLicznik", "cbLicznik", true},
                {"cbObrotyJalowe", "cbObrotyJalowe", true},
                {"cbLicznikPal", "cbLicznikPal", true},
                {"cbTemp1", "cbTemp1a", true},
                {"cbTemp2", "cbTemp2", true},
                {"cbTemp3", "cbTemp3", true},
                {"cbTemp4", "cbTemp4", true},
                {"cbTemp5", "cbTemp5", true},
                {"cbTemp6", "cbTemp6", true},
                {"cbNapiecie", "cbNapiecie", true},
                {"rbLKM1", "rbLKM1", true},
                {"rbLKM2", "rbLKM2", true},
                {"rbLKM3", "rbLKM3", true},
                {"cbMinTObs1", "cbMinTObs1", true},
                {"cbNiedopOkrAutoWykryw", "cbNiedopOkrAutoWykryw", true},
                {"eNiedopOkrMinOkr", "eNiedopOkrMinOkr", false},
                {"eNiedopOkrMaxRozb", "eNiedopOkrMaxRozb", false},
                {"eKosztPaliwa", "eKosztPaliwa", false},
                {"eOdplatnosc", "eOdplatnosc", false},
                {"rbOdplatnoscPraca", "rbOdplatnoscPraca", true},
                {"eJazdaProg1", "eJazdaProg1", false},
                {"eJazdaProg2", "eJazdaProg2", false},
                {"eJazdaProgT1", "eJazdaProgT1", false},
                {"eJazdaProgT2", "eJazdaProgT2", false},
                {"cbPobytyObs_RQ", "cbPobytyObs_RQ", true},
                {"cbPominObsZACC", "cbPominObsZACC", true},
                {"cbDlaKierowcyBrakTank", "cbDlaKierowcyBrakTank", true},
                {"cbBrakOFFWe", "cbBrakOFFWe", true},
                {"cbProgiJazd", "cbProgiJazd", true},
                {"eJazdaMinV", "eJazdaMinV", false},
                {"eMinCzasOpuszczenia", "eMinCzasOpuszczenia", false},
                {"cbNieUwzgledniajSkokowLPal", "cbNieUwzgledniajSkokowLPal", true},
                {"cbNieUwzgledniajSkokowLKM", "cbNieUwzgledniajSkokowLKM", true},
                {"cbUwzgledniajBrakiLKM", "cbUwzgledniajBrakiLKM", true},
                {"cbBrakiLKMBrakWysw", "cbBrakiLKMBrakWysw", true},
        };
        v.insert(v.end(), reszta.begin(), reszta.end());
        return v;
    }();
    return k;
}

// Stores the texts exactly as typed, unparsed ones included. They are turned into numbers, or
// replaced by their fallback, only when RekordZFormularza reads a form rebuilt from the template.
void ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz, velmo::OptionTemplates &szablony)
{
    for (const KluczSzablonu &k : KluczeSzablonu()) {
        if (k.przelacznik)
            szablony.UstawLogiczna(name(k.klucz), formularz.przelacznik(name(k.kontrolka)));
        else
            szablony.UstawTekst(name(k.klucz), formularz.tekst(name(k.kontrolka)));
    }
}

// Rebuilds a form from the template's keys alone, starting from an empty one, so nothing of the
// current options is mixed in.
TFormularzOpcjiROgol FormularzZSzablonu(const velmo::OptionTemplates &szablony)
{
    TFormularzOpcjiROgol f;
    for (const KluczSzablonu &k : KluczeSzablonu()) {
        if (k.przelacznik)
            f.przelaczniki.insert(name(k.kontrolka), szablony.PobierzLogiczna(name(k.klucz)));
        else
            f.teksty.insert(name(k.kontrolka), szablony.PobierzTekst(name(k.klucz)));
    }
    // the pair of radio buttons has one key: the other button is its opposite
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"),
                          !f.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return f;
}

// Fills the list from the file of minimum times. A missing file is a normal, empty start and gives
// true; a file that exists but can't be read gives false with an empty list. Zapisz relies on that
// difference to avoid replacing unread data with an empty list. Each way out calls buduj(), so the
// index matches the list in every case.
bool CzytajMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    lista.oproznij();
    QFile f(velmo::programPath(QString::fromLatin1(kPlikMinCzasow)));
    if (!f.exists()) {
        lista.buduj();
        return true;
    }
    QByteArray text;
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    // isOpen() catches a failed open, error() a read that broke off. Whatever was read before the
    // error is dropped, so a partial list is not taken for the whole.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        lista.buduj();
        return false;
    }
    for (const QByteArray &line : velmo::splitLines(text)) {
        const QList<QByteArray> fields = line.split(';');
        // "12;30;" splits into "12", "30" and an empty third field and is accepted; "12;30" gives
        // only two fields and is skipped.
        if (fields.size() < 3) // two fields each ended by ";"
            continue;
        const std::int32_t id = velmo::strToIntDef(fields.at(0), 0);
        const std::int32_t minuty = velmo::strToIntDef(fields.at(1), 0);
        // Text that does not parse also became 0 above, so this one test drops damaged lines as
        // well as zero ids and zero times, without failing the whole read.
        if (id == 0 || minuty == 0)
            continue;
        lista.utworz(TRekMinCzasObszaru{id, minuty, QString()});
    }
    lista.buduj();
    return true;
}

// Writes one line per indexed entry in the form CzytajMinCzasy accepts: id 12 with 30 minutes
// becomes "12;30;" and CRLF. The closing semicolon is required, because the reader skips lines
// without it. buduj() runs first so that the index covers changes made to the list since the last
// build.
bool ZapiszMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    lista.buduj();
    QByteArray text;
    const auto &idx = lista.indeks();
    // Index positions run from 1 to liczba inclusive, not from 0.
    for (int i = 1; i <= idx.liczba; ++i) {
        const TRekMinCzasObszaru *e = idx.elementy[static_cast<size_t>(i)];
        velmo::appendInt(text, e->IdObszaru);
        text.append(';');
        velmo::appendInt(text, e->Minuty);
        text.append(";\r\n");
    }
    return velmo::writeRecordFile(velmo::programPath(QString::fromLatin1(kPlikMinCzasow)), text);
}

} // namespace EV_ROgol_Opcje

// --- one instance ------------------------------------------------------------------------------

namespace velmo {

OperationReportOptions::OperationReportOptions()
{
    EV_ROgol_Opcje::OpcjeDomyslne(Rekord);
    Wczytaj();
}

// Replaces Rekord and MinCzasy with what the files hold, dropping unsaved changes in both. It
// returns nothing: a failure with the options file shows only as defaults, a failure with the
// times only as MinCzasyWczytane being false.
void OperationReportOptions::Wczytaj()
{
    TRekOpcjeROgol r;
    EV_ROgol_Opcje::OpcjeDomyslne(r);
    QByteArray bytes;
    // The order matters: the bytes are applied only after a successful read, and a failure of
    // either step leaves the defaults.
    if (!readRecordFile(programPath(QString::fromLatin1(EV_ROgol_Opcje::kPlik)),
                        TRekOpcjeROgol::kRozmiar, bytes)
        || !r.ustawBajty(bytes))
        EV_ROgol_Opcje::OpcjeDomyslne(r);
    // Assigned only once r is complete, so Rekord goes from one whole set of options to another.
    Rekord = r;
    MinCzasyWczytane = EV_ROgol_Opcje::CzytajMinCzasy(MinCzasy);
}

// Writes both files, the times from MinCzasy and the options from the form, and gives true only
// when both succeeded. A failure with the times does not stop the options from being written, so
// false can still mean that the options were saved.
bool OperationReportOptions::Zapisz(const TFormularzOpcjiROgol &formularz)
{
    // When the times could not be read, the list in memory is empty and writing it would wipe the
    // file, so the write is skipped and counts as a failure.
    const bool minOk = MinCzasyWczytane && EV_ROgol_Opcje::ZapiszMinCzasy(MinCzasy);
    const TRekOpcjeROgol r = EV_ROgol_Opcje::RekordZFormularza(formularz);
    const bool recOk
            = writeRecordFile(programPath(QString::fromLatin1(EV_ROgol_Opcje::kPlik)), r.bajty());
    return minOk && recOk;
}

void OperationReportOptions::ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz,
                                              OptionTemplates &szablony) const
{
    // The namespace must be spelled out: the bare name would find this method and call it again
    // without end. The values come from the given form, not from Rekord, so edits not yet saved
    // reach the template.
    EV_ROgol_Opcje::ZapiszDoSzablonu(formularz, szablony);
}

// Applies a template by saving it as the current options and loading them back, so it changes the
// file on disk as well as this object. The times are not part of a template; Zapisz writes them
// again from MinCzasy.
bool OperationReportOptions::WczytajZSzablonu(const OptionTemplates &szablony)
{
    const bool ok = Zapisz(EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    // Runs even after a failed save, so that Rekord reflects the file and not the template that
    // did not get there.
    Wczytaj();
    return ok;
}

} // namespace velmo
