/*
 * Keeps the options of the trips report and moves them between files, dialog controls and
 * templates. The table from Pola ties each control to its offset in the binary record, and setting
 * defaults, showing and reading a form all walk that one table; the odometer source is handled
 * beside it each time. TripsReportOptions joins the record with the five named values and the
 * minimum stays. Saving takes the record from the form without putting it into the instance, so a
 * Wczytaj has to follow before Rekord shows what was saved.
 */
#include "reporting/trips/EV_Przej_Opcje.h"

#include "core/Numbers.h"
#include "reporting/output/PamiecZmiennych.h"
#include "shell/SzablonyOpcji.h"

// Works on the raw stored number, so an odd value in the file stays in the record and is only
// interpreted here.
int TRekOpcjePrzej::zrodloLicznika() const
{
    return velmo::odometerSource(liczba(ZrodloLKM));
}

namespace EV_Przej_Opcje {

namespace {

using velmo::OptionField;
using R = TRekOpcjePrzej;

// The controls and keys of the five named values.
const QString kOkresySP = QStringLiteral("cbOkresySP");
const QString kOkresySPSluzb = QStringLiteral("eOkresySPSluzb");
const QString kOkresySPPryw = QStringLiteral("eOkresySPPryw");
const QString kJazdaSluzbNext = QStringLiteral("eJazdaSluzbNext");
const QString kSluzbPryw = QStringLiteral("cbSluzbPryw");
// The key in the file lacks the "e" of the control's name; the other four values use one name for
// both.
const QString kKluczJazdaSluzbNext = QStringLiteral("JazdaSluzbNext");

// Applied on loading and on saving alike, so neither a long text in the file nor one typed in the
// form gets past the limit: of 70 characters the first 64 stay.
QString cut(const QString &text)
{
    return text.left(kDlugoscTekstu);
}

} // namespace

// Built once, on the first call, in the order: main switches, input lines, remaining fields, days
// of the week. The last two numbers of an entry are its default and the fallback for a text that
// is no number. An offset must match the enum of TRekOpcjePrzej, because the record is stored in
// the file byte for byte.
const std::vector<OptionField> &Pola()
{
    using P = OptionField;
    static const std::vector<P> pola = [] {
        std::vector<P> v = {
                {"cbJazdaPostoj", "Jazdy / postoje", "", R::JazdaPostoj, P::Przelacznik, 1, 0},
                {"cbZatrzymanie", "Zatrzymania", "", R::Zatrzymanie, P::Przelacznik, 1, 0},
                {"cbBrakJazd", "Brak jazd", "", R::BrakJazd, P::Przelacznik, 0, 0},
                {"cbScalajPostojeZatrzymania", "Scalaj postoje i zatrzymania", "",
                 R::ScalajPostojeZatrzymania, P::Przelacznik, 1, 0},
                {"cbObszar", "Obszary", "", R::Obszar, P::Przelacznik, 1, 0},
                {"cbTankowanie", "Tankowania", "", R::Tankowanie, P::Przelacznik, 1, 0},
                {"cbUbytki", "Ubytki", "", R::Ubytki, P::Przelacznik, 1, 0},
                {"cbZagr", "Wjazd / wyjazd z kraju", "", R::Zagr, P::Przelacznik, 1, 0},
                {"cbBrakDanych", "Braki danych", "", R::BrakDanych, P::Przelacznik, 1, 0},
                {"cbAlarmTemp", "Alarmy temperatury", "", R::AlarmTemp, P::Przelacznik, 1, 0},
                {"cbAlarmV", "Alarmy prędkości", "", R::AlarmV, P::Przelacznik, 1, 0},
                {"cbAlarmRPM", "Alarmy obrotów", "", R::AlarmRPM, P::Przelacznik, 1, 0},
                {"cbPomiaryOkresowe", "Pomiary okresowe", "", R::PomiaryOkresowe, P::Przelacznik, 0,
                 0},
        };
        // The input lines take consecutive offsets from LiniaIn1, so input 3 is at 13 + 2 = 15.
        velmo::appendInputLineFields(v, R::LiniaIn1);
        static const char *const dni[7][2]
                = {{"cbPN", "Pn"}, {"cbWt", "Wt"}, {"cbSr", "Śr"}, {"cbCw", "Cw"},
                   {"cbPt", "Pt"}, {"cbSo", "So"}, {"cbNd", "Nd"}};
        const std::vector<P> reszta = {
                {"cbRowniezLinieOff", "Pokaż również wyłączenie", "", R::RowniezLinieOff,
                 P::Przelacznik, 0, 0},
                {"cbDniTygodnia", "Dni tygodnia", "", R::DniTygodnia, P::Przelacznik, 0, 0},
                {"cbSumyDzienne", "Sumy dzienne", "", R::SumyDzienne, P::Przelacznik, 1, 0},
                {"cbRQ1", "Dane z komunikatora", "", R::RQ1, P::Przelacznik, 1, 0},
                // on by default, like the terminal data beside it
                {"cbAktKier", "Aktywność kierowców", "", R::AktKier, P::Przelacznik, 1, 0},
                {"cbRq1Sluzb", "Komunikator definiuje jazdy służbowe", "", R::Rq1Sluzb,
                 P::Przelacznik, 0, 0},
                {"cbKomponent", "Komponenty", "", R::Komponent, P::Przelacznik, 1, 0},
                {"cbFakTank", "Faktury tankowań", "", R::FakTank, P::Przelacznik, 0, 0},
                {"eJazdaMinV", "Pomijaj jazdy krótsze niż:", "min.", R::JazdaMinV, P::Liczba, 0, 0},
                {"cbAutoAdres", "Automatycznie wyznaczaj lokalizację", "", R::AutoAdres,
                 P::Przelacznik, 1, 0},
                {"cbAutoPrzejUlic",
                 "Automatycznie wyznaczaj przejazdy ulicami (spowalnia generację raportu)", "",
                 R::AutoPrzejUlic, P::Przelacznik, 0, 0},
                {"cbMinTObs1", "Uwzględnij minimalne czasy pobytów w obszarach", "", R::MinTObs1,
                 P::Przelacznik, 0, 0},
                {"eMinCzasOpuszczenia", "Pomiń opuszczenie obszaru jeśli krótsze niż:", "min.",
                 R::MinCzasOpuszczenia, P::Liczba, 0, 0},
                {"eProgPromienia", "Promień detekcji postoju w pojedynczym miejscu:", "m.",
                 R::ProgPromienia, P::Liczba, 500, 500},
                {"ePostojMinV", "Pomijaj postoje krótsze niż:", "min.", R::PostojMinV, P::Liczba, 0,
                 0},
                {"cbWielePojazdow", "Wiele pojazdów jednocześnie", "", R::WielePojazdow,
                 P::Przelacznik, 0, 0},
        };
        v.insert(v.end(), reszta.begin(), reszta.end());
        // The days lie one after another from Pn in the order of the names above: "cbSr" has d = 2
        // and so offset 62. All seven are on by default.
        for (int d = 0; d < 7; ++d)
            v.push_back({dni[d][0], dni[d][1], "", R::Pn + d, P::Przelacznik, 1, 0});
        return v;
    }();
    return pola;
}

// Holds control names, not offsets. A new analysis switch in Pola is not picked up here by itself
// and has to be added by hand if the two buttons should reach it.
const QStringList &PrzelacznikiAnalizy()
{
    static const QStringList k = [] {
        QStringList l = {"cbJazdaPostoj",     "cbZatrzymanie", "cbScalajPostojeZatrzymania",
                         "cbObszar",          "cbKomponent",   "cbFakTank",
                         "cbTankowanie",      "cbUbytki",      "cbRQ1",
                         "cbRq1Sluzb",        "cbZagr",        "cbBrakDanych",
                         "cbAlarmTemp",       "cbAlarmV",      "cbAlarmRPM",
                         "cbPomiaryOkresowe", "cbDniTygodnia", "cbSumyDzienne"};
        // Gives "cbLiniaIn1" to "cbLiniaIn12", counted from 1 like the inputs themselves.
        for (int n = 1; n <= 12; ++n)
            l.append(QStringLiteral("cbLiniaIn%1").arg(n));
        l << "cbRowniezLinieOff"
          << "cbAktKier";
        return l;
    }();
    return k;
}

// Each entry is the key in the template, the control it belongs to, and whether that control is a
// switch (true) or a text (false). Key and control mostly share one name; where they differ, the
// key is what existing templates are searched by, so renaming a control must leave it alone.
const std::vector<velmo::TemplateKey> &KluczeSzablonu()
{
    static const std::vector<velmo::TemplateKey> k = [] {
        std::vector<velmo::TemplateKey> v;
        for (const char *n :
             {"cbJazdaPostoj", "cbBrakJazd", "cbZatrzymanie", "cbScalajPostojeZatrzymania",
              "cbObszar", "cbKomponent", "cbFakTank", "cbTankowanie", "cbUbytki", "cbRQ1"})
            v.push_back({n, n, true});
        // The key and the control differ only in the case of one letter here, so they cannot go
        // into the loops that use one name for both.
        v.push_back({"cbRQ1Sluzb", "cbRq1Sluzb", true});
        for (const char *n : {"cbAktKier",
                              "cbZagr",
                              "cbBrakDanych",
                              "cbAlarmTemp",
                              "cbAlarmV",
                              "cbAlarmRPM",
                              "cbPomiaryOkresowe",
                              "cbDniTygodnia",
                              "cbSumyDzienne",
                              "cbLiniaIn1",
                              "cbLiniaIn2",
                              "cbLiniaIn3",
                              "cbLiniaIn4",
                              "cbLiniaIn5",
                              "cbLiniaIn6",
                              "cbLiniaIn7",
                              "cbLiniaIn8",
                              "cbLiniaIn9",
                              "cbLiniaIn10",
                              "cbLiniaIn11",
                              "cbLiniaIn12",
                              "cbRowniezLinieOff",
                              "rbLKM1",
                              "rbLKM2",
                              "rbLKM3",
                              "cbMinTObs1",
                              "cbAutoAdres",
                              "cbAutoPrzejUlic",
                              "cbWielePojazdow"})
            v.push_back({n, n, true});
        // Edit fields travel as text; they become numbers only when the form is read into the
        // record or the named values.
        for (const char *n : {"eJazdaMinV", "ePostojMinV", "eMinCzasOpuszczenia"})
            v.push_back({n, n, false});
        v.push_back({"ProgPromienia", "eProgPromienia", false});
        v.push_back({"cbOkresySP", "cbOkresySP", true});
        v.push_back({"cbSluzbPryw", "cbSluzbPryw", true});
        v.push_back({"eOkresySPSluzb", "eOkresySPSluzb", false});
        v.push_back({"eOkresySPPryw", "eOkresySPPryw", false});
        v.push_back({"JazdaSluzbNext", "eJazdaSluzbNext", false});
        return v;
    }();
    return k;
}

// The fresh record comes first, so bytes that no field covers are reset too. The odometer source
// is not in Pola and needs its own default, 2, the vehicle's odometer.
void OpcjeDomyslne(TRekOpcjePrzej &rekord)
{
    rekord = TRekOpcjePrzej();
    velmo::setFieldDefaults(Pola(), rekord);
    rekord.ustawLiczbe(R::ZrodloLKM, 2);
}

void PokazRekord(const TRekOpcjePrzej &rekord, velmo::OptionForm &f)
{
    velmo::showFields(Pola(), rekord, f);
    velmo::showOdometerSource(rekord.liczba(R::ZrodloLKM), f);
}

// Starts from a new record instead of the loaded one: whatever the table and the radio group do
// not cover is not carried over from the file.
TRekOpcjePrzej RekordZFormularza(const velmo::OptionForm &f)
{
    TRekOpcjePrzej r;
    velmo::readFields(Pola(), f, r);
    r.ustawLiczbe(R::ZrodloLKM, velmo::odometerSourceFromForm(f));
    return r;
}

} // namespace EV_Przej_Opcje

namespace velmo {

using namespace EV_Przej_Opcje;

// An instance is loaded from the files as soon as it exists; no separate first call of Wczytaj is
// needed.
TripsReportOptions::TripsReportOptions()
{
    OpcjeDomyslne(Rekord);
    Wczytaj();
}

// Replaces everything the instance holds, including changes of the minimum stays not yet saved.
// The three sources are independent: trouble with one does not keep the others from loading.
void TripsReportOptions::Wczytaj()
{
    Rekord = optionRecordOrDefaults<TRekOpcjePrzej>(kPlik, OpcjeDomyslne);

    // an unreadable file leaves no entries, so every value takes its default as with a missing
    // one; saving reads the file again and leaves it alone when it still cannot be read
    TOPamiecZmiennych p;
    p.Wczytaj(QString::fromLatin1(kPlikWartosci));
    OkresySP = p.PobierzLogiczna(kOkresySP, false);
    OkresySPSluzb = cut(p.PobierzTekst(kOkresySPSluzb, QString()));
    OkresySPPryw = cut(p.PobierzTekst(kOkresySPPryw, QString()));
    JazdaSluzbNext = p.PobierzLiczbe(kKluczJazdaSluzbNext, 0);
    // The only switch of the five values that is on when the file does not name it.
    SluzbPryw = p.PobierzLogiczna(kSluzbPryw, true);

    // The result is kept for Zapisz, which writes the minimum stays only after a successful read.
    MinCzasyWczytane = EV_ROgol_Opcje::CzytajMinCzasy(MinCzasy);
}

// Shows the values held in memory, not those in the files. The number goes in as decimal text
// under the control's name, and Zapisz turns it back.
OptionForm TripsReportOptions::PokazOpcje() const
{
    OptionForm f;
    PokazRekord(Rekord, f);
    f.przelaczniki.insert(kOkresySP, OkresySP);
    f.teksty.insert(kOkresySPSluzb, OkresySPSluzb);
    f.teksty.insert(kOkresySPPryw, OkresySPPryw);
    f.teksty.insert(kJazdaSluzbNext, QString::number(JazdaSluzbNext));
    f.przelaczniki.insert(kSluzbPryw, SluzbPryw);
    return f;
}

// The three writes do not depend on each other: a failed one makes the result false, but the rest
// are still tried and what was written stays.
bool TripsReportOptions::Zapisz(const OptionForm &formularz)
{
    // The order of the operands matters: after a failed read the right side is not run, so the
    // list in memory does not replace the file.
    const bool minOk = MinCzasyWczytane && EV_ROgol_Opcje::ZapiszMinCzasy(MinCzasy);
    // Kept in a local only; Rekord still has the values of the last load when this method returns.
    const TRekOpcjePrzej r = RekordZFormularza(formularz);

    OkresySP = formularz.przelacznik(kOkresySP);
    OkresySPSluzb = cut(formularz.tekst(kOkresySPSluzb));
    OkresySPPryw = cut(formularz.tekst(kOkresySPPryw));
    // An empty text or one that is no number gives 0.
    JazdaSluzbNext = strToIntDef(formularz.tekst(kJazdaSluzbNext), 0);
    SluzbPryw = formularz.przelacznik(kSluzbPryw);

    const bool recOk = writeOptionRecord(kPlik, r);

    TOPamiecZmiennych p;
    bool cfxOk = p.Wczytaj(QString::fromLatin1(kPlikWartosci));
    // The named values go into the freshly read set, which keeps foreign names. After a failed
    // read nothing is set or written, though the instance has already taken the five values from
    // the form.
    if (cfxOk) {
        p.UstawLogiczna(kOkresySP, OkresySP);
        p.UstawTekst(kOkresySPSluzb, OkresySPSluzb);
        p.UstawTekst(kOkresySPPryw, OkresySPPryw);
        p.UstawLiczbe(kKluczJazdaSluzbNext, JazdaSluzbNext);
        p.UstawLogiczna(kSluzbPryw, SluzbPryw);
        cfxOk = p.Zapisz();
    }
    // By now all results are plain flags, so this only combines them and skips no write.
    return minOk && recOk && cfxOk;
}

// Takes the values from the given form, so changes not yet saved reach the template too. The
// instance stays as it is.
void TripsReportOptions::ZapiszDoSzablonu(const OptionForm &formularz,
                                          OptionTemplates &szablony) const
{
    storeTemplateKeys(KluczeSzablonu(), formularz, szablony);
}

// The form is a copy, so the caller's controls do not change; what the template does not set keeps
// the value it had in that form.
bool TripsReportOptions::WczytajZSzablonu(OptionForm formularz, const OptionTemplates &szablony)
{
    applyTemplateKeys(KluczeSzablonu(), szablony, formularz);
    const bool ok = Zapisz(formularz);
    // Needed because Zapisz leaves Rekord alone. It runs after a failed save as well, so the
    // instance then goes back to what the files can give, while the returned flag still reports
    // the failure.
    Wczytaj();
    return ok;
}

} // namespace velmo
