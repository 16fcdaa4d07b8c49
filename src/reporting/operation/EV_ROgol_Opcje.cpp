/*
 * Keeps the operation report's options in three forms: a fixed-size record on disk, the state of
 * the dialog's controls, and named template keys. One table of fields drives the defaults and both
 * directions between record and controls, while the two radio groups are handled by hand beside
 * it. A second table pairs template keys with control names, so a template reaches the record by
 * way of the controls. The minimum stay times of areas travel separately, as text lines in a file
 * of their own. OperationReportOptions joins these steps: it loads both files on construction, and
 * a save leaves its record as it was until the next load.
 */
#include "reporting/operation/EV_ROgol_Opcje.h"

#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>

#include <algorithm>

// --- the record ----------------------------------------------------------------------------------

int TRekOpcjeROgol::zrodloLicznika() const
{
    // Readers of the distance source should come through here, because the stored integer is kept
    // raw and may lie outside 1 to 3.
    return velmo::odometerSource(liczba(ZrodloLKM));
}

// --- the fields ----------------------------------------------------------------------------------

const std::vector<PoleOpcjiROgol> &PolaOpcjiROgol()
{
    using P = PoleOpcjiROgol;
    using R = TRekOpcjeROgol;
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference.
    static const std::vector<P> pola = [] {
        // A row gives the control name, the label, the unit, the byte offset in the record, the
        // kind, the default value and the fallback for an unreadable text. Setne values are whole
        // hundredths: the fuel cost default of 540 shows as "5.40", and its fallback is 0.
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
        // The twelve input switches take offsets 10 to 21, directly before Pozycja at 22. Their
        // control names have to agree with the cbLiniaIn1 to cbLiniaIn12 spelled out in the two
        // lists further down.
        velmo::appendInputLineFields(v, R::LiniaIn1);
        // The temperature switches are not contiguous: 1 and 2 sit at offsets 32 and 33, while 3
        // to 6 sit at 36 to 39. Temperature 4 is therefore Temp3 + 1 = 37; counting on from Temp2
        // would hit Napiecie at 34. Temperature 1 uses the control cbTemp1a, because cbTemp is the
        // separate switch at offset 6.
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

// The names must match the control names of PolaOpcjiROgol exactly. cbPozycja and cbAutoAdres are
// left out, so selecting or clearing everything does not touch them.
const QStringList &PrzelacznikiAnalizy()
{
    static const QStringList k = [] {
        QStringList l = {"cbJazda",      "cbObszar", "cbIdent", "cbOkres",
                         "cbTankowania", "cbUbytki", "cbTemp",  "cbRPMMax"};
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

// Leaves nothing of the record passed in. The reset has to come first, since it would wipe
// defaults set before it; it also clears the bytes that no field covers, such as 53 to 55.
void OpcjeDomyslne(TRekOpcjeROgol &rekord)
{
    rekord = TRekOpcjeROgol();
    velmo::setFieldDefaults(PolaOpcjiROgol(), rekord);
    // The radio groups have no row in the field table, so their defaults are set here: 2 is the
    // vehicle's odometer, and false selects the "rbOdplatnoscPozostale" button.
    rekord.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 2);
    rekord.ustawPrzelacznik(TRekOpcjeROgol::OdplatnoscPraca, false);
}

TFormularzOpcjiROgol PokazOpcje(const TRekOpcjeROgol &rekord)
{
    TFormularzOpcjiROgol f;
    velmo::showFields(PolaOpcjiROgol(), rekord, f);
    // The raw stored number is passed on, not the result of zrodloLicznika(); a value such as 0
    // still selects the vehicle's odometer.
    velmo::showOdometerSource(rekord.liczba(TRekOpcjeROgol::ZrodloLKM), f);
    const bool praca = rekord.przelacznik(TRekOpcjeROgol::OdplatnoscPraca);
    // One stored flag feeds both buttons with opposite values, so exactly one of them is on.
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPraca"), praca);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"), !praca);
    return f;
}

// Starts from an empty record instead of the instance's current one, so a value that neither the
// field table nor the two radio groups supply is not carried over from earlier options.
TRekOpcjeROgol RekordZFormularza(const TFormularzOpcjiROgol &formularz)
{
    TRekOpcjeROgol r;
    velmo::readFields(PolaOpcjiROgol(), formularz, r);
    r.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, velmo::odometerSourceFromForm(formularz));
    // This button alone decides the flag; rbOdplatnoscPozostale is not consulted, and a form with
    // both buttons off stores false.
    r.ustawPrzelacznik(TRekOpcjeROgol::OdplatnoscPraca,
                       formularz.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return r;
}

// Each entry holds the key in the template, the control name, and true for a switch or false for a
// text. Key and control differ in two places: "cbident" belongs to cbIdent and "cbTemp1" to
// cbTemp1a. Renaming a key makes saved templates read as if the option were missing. A new option
// needs an entry here as well as in the field table, or templates will not carry it.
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

// Works from the controls alone, so values not yet saved to the record file go into the template
// too.
void ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz, velmo::OptionTemplates &szablony)
{
    velmo::storeTemplateKeys(KluczeSzablonu(), formularz, szablony);
}

// Begins with an empty form, so the result depends on the template and not on what the dialog
// shows. If the template lacks rbOdplatnoscPraca, that button reads as off and its counterpart is
// switched on.
TFormularzOpcjiROgol FormularzZSzablonu(const velmo::OptionTemplates &szablony)
{
    TFormularzOpcjiROgol f;
    velmo::applyTemplateKeys(KluczeSzablonu(), szablony, f);
    // the pair of radio buttons has one key: the other button is its opposite
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"),
                          !f.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return f;
}

bool CzytajMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    // Emptied before anything can fail, so that no path out of here leaves entries of an earlier
    // load behind.
    lista.oproznij();
    QFile f(velmo::programPath(QString::fromLatin1(kPlikMinCzasow)));
    // A missing file is a normal state, an empty list with success, which lets a later save create
    // the file.
    if (!f.exists()) {
        lista.buduj();
        return true;
    }
    QByteArray text;
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    // isOpen() catches a failed open, and error() catches a read that broke off, since readAll()
    // itself gives no sign of one. Leaving before the parsing keeps a partial list from being
    // taken for the whole file and later written over it.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        lista.buduj();
        return false;
    }
    for (const QByteArray &line : velmo::splitLines(text)) {
        const QList<QByteArray> fields = line.split(';');
        // Splitting "12;30;" gives three parts, the last one empty, while "12;30" gives two and is
        // skipped. A line cut short therefore cannot pass off a truncated number as the minutes.
        // Further fields are ignored.
        if (fields.size() < 3) // two fields each ended by ";"
            continue;
        const std::int32_t id = velmo::strToIntDef(fields.at(0), 0);
        const std::int32_t minuty = velmo::strToIntDef(fields.at(1), 0);
        // Negative minutes pass this test and stay in the list, where they mean no minimum.
        if (id == 0 || minuty == 0)
            continue;
        lista.utworz(TRekMinCzasObszaru{id, minuty, QString()});
    }
    // The index is built once, after the last entry has been added.
    lista.buduj();
    return true;
}

bool ZapiszMinCzasy(TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    // Brings the index up to date with the entries before it is walked below.
    lista.buduj();
    QByteArray text;
    const auto &idx = lista.indeks();
    // The index counts from 1, so the last valid position is liczba itself.
    for (int i = 1; i <= idx.liczba; ++i) {
        const TRekMinCzasObszaru *e = idx.elementy[static_cast<size_t>(i)];
        velmo::appendInt(text, e->IdObszaru);
        text.append(';');
        // An entry with 0 minutes is written, as in "7;0;", but CzytajMinCzasy skips that line, so
        // it disappears at the next load.
        velmo::appendInt(text, e->Minuty);
        text.append(";\r\n");
    }
    return velmo::writeRecordFile(velmo::programPath(QString::fromLatin1(kPlikMinCzasow)), text);
}

} // namespace EV_ROgol_Opcje

// --- one instance ------------------------------------------------------------------------------

namespace velmo {

// Constructing an instance already reads both files. A minimum stay file that could not be read
// shows afterwards in MinCzasyWczytane.
OperationReportOptions::OperationReportOptions()
{
    EV_ROgol_Opcje::OpcjeDomyslne(Rekord);
    Wczytaj();
}

// Replaces the record and the minimum stay list together, so changes to either that were not saved
// are lost.
void OperationReportOptions::Wczytaj()
{
    Rekord = optionRecordOrDefaults<TRekOpcjeROgol>(EV_ROgol_Opcje::kPlik,
                                                    EV_ROgol_Opcje::OpcjeDomyslne);
    MinCzasyWczytane = EV_ROgol_Opcje::CzytajMinCzasy(MinCzasy);
}

bool OperationReportOptions::Zapisz(const TFormularzOpcjiROgol &formularz)
{
    // The order of the operands matters: with the flag false, ZapiszMinCzasy is not called and the
    // unread file keeps its entries. The flag stays false until a later Wczytaj succeeds in
    // reading that file.
    const bool minOk = MinCzasyWczytane && EV_ROgol_Opcje::ZapiszMinCzasy(MinCzasy);
    const TRekOpcjeROgol r = EV_ROgol_Opcje::RekordZFormularza(formularz);
    // Written whatever became of the minimum stay file. A false result can therefore mean that one
    // of the two files was saved.
    const bool recOk = writeOptionRecord(EV_ROgol_Opcje::kPlik, r);
    return minOk && recOk;
}

void OperationReportOptions::ZapiszDoSzablonu(const TFormularzOpcjiROgol &formularz,
                                              OptionTemplates &szablony) const
{
    // The namespace must be named here, because the member function of the same name hides the
    // free one.
    EV_ROgol_Opcje::ZapiszDoSzablonu(formularz, szablony);
}

// The template goes through the files: its form is saved, then everything is loaded again, which
// is how the instance record gets the new values.
bool OperationReportOptions::WczytajZSzablonu(const OptionTemplates &szablony)
{
    const bool ok = Zapisz(EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    // Reloads even after a failed save, so the instance follows what the files hold, or the
    // defaults, and not the template. If only the minimum stay part failed, the template's options
    // are in force although the result is false.
    Wczytaj();
    return ok;
}

} // namespace velmo
