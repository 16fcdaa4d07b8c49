/*
 * Moves the farm report's options between a fixed-size binary record, a form of named controls, a
 * template store and files. One static field table drives the record's defaults and its conversion
 * to and from the form, while odometer source, input kind and pay mode lie outside that table and
 * are handled by hand in each direction. A second table maps template keys to control names.
 * FarmReportOptions ties this together: loading layers defaults, the options file and an optional
 * auto-report set, then reads the minimum stay times per area from a text file. Saving depends on
 * that load, because the area file is rewritten only if it was read successfully.
 */
#include "agriculture/Qarn_EV_ROgol_Opcje.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/TextLines.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/output/RecordFiles.h"
#include "shell/SzablonyOpcji.h"
#include "tables/BXML_OpcjeExpImp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// The folder of a file that is about to be written: the report's "cfg" folder may not exist yet.
bool qarnOpcjeFolderPliku(const QString &sciezka)
{
    // The path is made absolute first, so a bare file name resolves to the current directory.
    const QString folder = QFileInfo(sciezka).absolutePath();
    // mkpath creates missing parents too and returns true when the folder already exists, so
    // repeated saves pass through here unharmed.
    return QDir().mkpath(folder);
}

} // namespace

// --- the fields ----------------------------------------------------------------------------------

const std::vector<velmo::OptionField> &PolaOpcjiRolnictwo()
{
    using P = velmo::OptionField;
    using R = TRekOpcjeRolnictwo;
    // Built once, on first use, and handed out by reference for the rest of the program. Each row
    // ties a control name and caption to a field of TRekOpcjeRolnictwo; a new option stored as a
    // plain switch or number needs a row here, otherwise defaults, PokazOpcje and
    // RekordZFormularza all pass it by.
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
        // this report's captions have no Polish letter here
        static const char *const linie[12][2] = {
                {"cbLiniaIn1", "Wejscie 1"},   {"cbLiniaIn2", "Wejscie 2"},
                {"cbLiniaIn3", "Wejscie 3"},   {"cbLiniaIn4", "Wejscie 4"},
                {"cbLiniaIn5", "Wejscie 5"},   {"cbLiniaIn6", "Wejscie 6"},
                {"cbLiniaIn7", "Wejscie 7"},   {"cbLiniaIn8", "Wejscie 8"},
                {"cbLiniaIn9", "Wejscie 9"},   {"cbLiniaIn10", "Wejscie 10"},
                {"cbLiniaIn11", "Wejscie 11"}, {"cbLiniaIn12", "Wejscie 12"},
        };
        // Relies on the twelve line fields of the record following each other in steps of one: n =
        // 0 gives cbLiniaIn1 at LiniaIn1, n = 11 gives cbLiniaIn12 at LiniaIn1 + 11. Reordering
        // those fields would attach the switches to the wrong values.
        for (int n = 0; n < 12; ++n)
            v.push_back({linie[n][0], linie[n][1], "", R::LiniaIn1 + n, P::Przelacznik, 1, 0});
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
                {"cbTemp1", "Temperatura 1", "", R::Temp1, P::Przelacznik, 1, 0},
                {"cbTemp2", "Temperatura 2", "", R::Temp2, P::Przelacznik, 1, 0},
                {"cbNapiecie", "Napięcie", "", R::Napiecie, P::Przelacznik, 1, 0},
                {"cbObrotyJalowe", "Obroty jałowe", "", R::ObrotyJalowe, P::Przelacznik, 0, 0},
                {"cbUwzgledniajZeroweDystanse",
                 "Uwzględniaj zerowe dystanse (tylko zakładka obszary)", "",
                 R::UwzgledniajZeroweDystanse, P::Przelacznik, 0, 0},
                {"cbNiezdefiniowaneWejscia", "Uwzględniaj niezdefiniowane wejścia wirtualne", "",
                 R::NiezdefiniowaneWejscia, P::Przelacznik, 0, 0},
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
                {"cbBrakiLKMBrakWysw", "Nie pokazuj braku licznika kilometrów", "",
                 R::BrakiLKMBrakWysw, P::Przelacznik, 0, 0},
                {"cbNiedopOkrAutoWykryw",
                 "Automatycznie wykrywaj brak dopasowania okresu do metadanych: ", "",
                 R::NiedopOkrAutoWykryw, P::Przelacznik, 1, 0},
                {"eNiedopOkrMinOkr", "Dla okresów krótszych niż: ", "h", R::NiedopOkrMinOkr,
                 P::Liczba, 48, 48},
                {"eNiedopOkrMaxRozb", "Maksymalna dopuszczalna rozbieżnośc zadanego okresu:", "min",
                 R::NiedopOkrMaxRozb, P::Liczba, 10, 10},
                {"eKosztPaliwa", "Koszt paliwa: ", "", R::KosztPaliwa, P::Setne, 540, 0},
                {"cbPobytyObs_RQ", "Dodaj do podsumowania obszarów informacje z komunikatora", "",
                 R::PobytyObs_RQ, P::Przelacznik, 1, 0},
                {"cbPominObsZACC", "Pomiń pobyty w obszarach bez wyłączenia stacyjki", "",
                 R::PominObsZACC, P::Przelacznik, 0, 0},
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
                {"cbProgiJazd", "Progi czasu jazdy:", "", R::ProgiJazd, P::Przelacznik, 0, 0},
                {"eOdplatnosc", "Odpłatność za kilometr: ", "", R::Odplatnosc, P::Setne, 84, 0},
        };
        // The ten leading rows and the twelve input rows come first, so cbLiniaIn1 sits at index
        // 10 and cbPozycja at index 22.
        v.insert(v.end(), reszta.begin(), reszta.end());
        return v;
    }();
    return pola;
}

// Names of the 35 switches that choose what the analysis lists: 9 leading ones, 12 input lines and
// 14 more. They are plain strings that must match the control names in PolaOpcjiRolnictwo letter
// for letter, yet the order is its own: cbKrajZagr stands after cbPozycja here, but before the
// input lines in the field table.
const QStringList &PrzelacznikiAnalizyRolnictwo()
{
    static const QStringList k = [] {
        QStringList l = {"cbJazda",  "cbObszar", "cbIdent",  "cbOkres", "cbTankowania",
                         "cbUbytki", "cbTemp",   "cbRPMMax", "cbMaxV"};
        // Counts from 1 and without padding, to give cbLiniaIn1 to cbLiniaIn12 exactly as the
        // field table spells them.
        for (int n = 1; n <= 12; ++n)
            l.append(QStringLiteral("cbLiniaIn%1").arg(n));
        l << "cbPozycja"
          << "cbKrajZagr"
          << "cbSkokLKM"
          << "cbSkokLPAL"
          << "cbPomiarOkresowy"
          << "cbZdarzenie"
          << "cbStan"
          << "cbPaliwo"
          << "cbLicznik"
          << "cbObrotyJalowe"
          << "cbLicznikPal"
          << "cbTemp1"
          << "cbTemp2"
          << "cbNapiecie";
        return l;
    }();
    return k;
}

namespace Qarn_EV_ROgol_Opcje {

// Brings a record to its starting state whatever it held before; both the constructor and Wczytaj
// begin with it.
void OpcjeDomyslne(TRekOpcjeRolnictwo &rekord)
{
    // A fresh record comes first, so that values with no row in the field table do not survive
    // from the previous content. The table's defaults then go on top, and reversing the two steps
    // would wipe them.
    rekord = TRekOpcjeRolnictwo();
    velmo::setFieldDefaults(PolaOpcjiRolnictwo(), rekord);
    // This value and the next two have no row in the field table, so setFieldDefaults cannot
    // supply them.
    rekord.ustawLiczbe(TRekOpcjeRolnictwo::ZrodloLKM, 2);
    // 1 means virtual inputs and 2 standard ones, as PokazOpcje and RekordZFormularza read it.
    rekord.ustawLiczbe(TRekOpcjeRolnictwo::RodzajWejsc, 1);
    rekord.ustawPrzelacznik(TRekOpcjeRolnictwo::OdplatnoscPraca, false);
}

// Counterpart of RekordZFormularza: the table's fields go through showFields, and the three values
// outside the table are turned into buttons by hand. A change to one direction needs the same
// change in the other.
velmo::OptionForm PokazOpcje(const TRekOpcjeRolnictwo &rekord)
{
    velmo::OptionForm f;
    velmo::showFields(PolaOpcjiRolnictwo(), rekord, f);
    velmo::showOdometerSource(rekord.liczba(TRekOpcjeRolnictwo::ZrodloLKM), f);
    // Only 2 selects the standard inputs. Any other stored number, 0 included, shows as virtual,
    // so exactly one button of the pair is on.
    const bool standardowe = rekord.rodzajWejsc() == 2;
    f.przelaczniki.insert(QStringLiteral("cbWejStandardowe"), standardowe);
    f.przelaczniki.insert(QStringLiteral("cbWejWirtualne"), !standardowe);
    // One flag feeds two opposite buttons, so the form never opens with both or neither chosen.
    const bool praca = rekord.przelacznik(TRekOpcjeRolnictwo::OdplatnoscPraca);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPraca"), praca);
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"), !praca);
    return f;
}

// Builds a new record from the form alone. Nothing is carried over from the record the form was
// shown from, so a value that has no control ends up as a new record has it.
TRekOpcjeRolnictwo RekordZFormularza(const velmo::OptionForm &formularz)
{
    TRekOpcjeRolnictwo r;
    velmo::readFields(PolaOpcjiRolnictwo(), formularz, r);
    r.ustawLiczbe(TRekOpcjeRolnictwo::ZrodloLKM, velmo::odometerSourceFromForm(formularz));
    // The virtual button is tested first and 1 is also the fallback: both buttons on gives 1,
    // neither gives 1, and only the standard button alone gives 2.
    std::int32_t wejscia = 1;
    if (formularz.przelacznik(QStringLiteral("cbWejWirtualne")))
        wejscia = 1;
    else if (formularz.przelacznik(QStringLiteral("cbWejStandardowe")))
        wejscia = 2;
    r.ustawLiczbe(TRekOpcjeRolnictwo::RodzajWejsc, wejscia);
    // Only rbOdplatnoscPraca is read; the state of rbOdplatnoscPozostale has no influence on the
    // stored flag.
    r.ustawPrzelacznik(TRekOpcjeRolnictwo::OdplatnoscPraca,
                       formularz.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return r;
}

// Pairs the name used in the template with the name of the control on the form. Most are equal,
// but cbident, cbWejWirt and cbWejStandard stand for cbIdent, cbWejWirtualne and cbWejStandardowe,
// so neither column can be derived from the other. The last value is true for check boxes and
// radio buttons and false for the number fields.
const std::vector<velmo::TemplateKey> &KluczeSzablonu()
{
    static const std::vector<velmo::TemplateKey> k = [] {
        std::vector<velmo::TemplateKey> v = {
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
        // The input lines carry the same name in the template and on the form, so one string
        // serves for both.
        for (const char *l : linie)
            v.push_back({l, l, true});
        const std::vector<velmo::TemplateKey> reszta = {
                {"cbZdarzenie", "cbZdarzenie", true},
                {"cbStan", "cbStan", true},
                {"cbPaliwo", "cbPaliwo", true},
                {"cbLicznik", "cbLicznik", true},
                {"cbObrotyJalowe", "cbObrotyJalowe", true},
                {"cbLicznikPal", "cbLicznikPal", true},
                {"cbTemp1", "cbTemp1", true},
                {"cbTemp2", "cbTemp2", true},
                {"cbNapiecie", "cbNapiecie", true},
                {"rbLKM1", "rbLKM1", true},
                {"rbLKM2", "rbLKM2", true},
                {"rbLKM3", "rbLKM3", true},
                {"cbWejWirt", "cbWejWirtualne", true},
                {"cbWejStandard", "cbWejStandardowe", true},
                {"cbNiezdefiniowaneWejscia", "cbNiezdefiniowaneWejscia", true},
                {"cbUwzgledniajZeroweDystanse", "cbUwzgledniajZeroweDystanse", true},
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

// Takes the values from the form as it stands, without passing through a record or a file, so
// edits not yet saved reach the template as well.
void ZapiszDoSzablonu(const velmo::OptionForm &formularz, velmo::OptionTemplates &szablony)
{
    velmo::storeTemplateKeys(KluczeSzablonu(), formularz, szablony);
}

velmo::OptionForm FormularzZSzablonu(const velmo::OptionTemplates &szablony)
{
    velmo::OptionForm f;
    // Must run before the line below, which derives the second pay button from the first. With
    // rbOdplatnoscPraca off, rbOdplatnoscPozostale comes out on.
    velmo::applyTemplateKeys(KluczeSzablonu(), szablony, f);
    // the pay mode has one key: the other button is its opposite
    f.przelaczniki.insert(QStringLiteral("rbOdplatnoscPozostale"),
                          !f.przelacznik(QStringLiteral("rbOdplatnoscPraca")));
    return f;
}

// Reads the minimum stay times, one area per line as "id;minutes;". An empty path or a file that
// does not exist counts as success with an empty list; false is kept for a file that exists but
// cannot be read. Zapisz depends on this difference to decide whether the file may be overwritten.
bool CzytajMinCzasy(const QString &sciezka, TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    // Emptied before anything can fail, so no entries of an earlier load remain after an early
    // return. Each way out then calls buduj on the list, whether it was filled or not.
    lista.oproznij();
    if (sciezka.isEmpty()) {
        lista.buduj();
        return true;
    }
    QFile f(sciezka);
    if (!f.exists()) {
        lista.buduj();
        return true;
    }
    QByteArray text;
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    // Covers both a failed open and an error in the middle of reading. In the second case text may
    // hold only part of the file, so it is dropped instead of being taken for the full list.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        lista.buduj();
        return false;
    }
    for (const QByteArray &line : velmo::splitLines(text)) {
        // "12;30;" splits into "12", "30" and an empty third piece and is accepted. "12;30" gives
        // only two pieces, as a line cut short would, and is skipped, as is a blank line.
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() < 3) // two fields, each ended by ";"
            continue;
        // 0 is the fallback for text that is not a number, so the test below drops unreadable
        // fields together with real zeros: "x;30;" and "12;0;" both leave no entry.
        const std::int32_t id = velmo::strToIntDef(fields.at(0), 0);
        const std::int32_t minuty = velmo::strToIntDef(fields.at(1), 0);
        if (id == 0 || minuty == 0)
            continue;
        // The file holds no area names, so the third member starts empty.
        lista.utworz(TRekMinCzasObszaru{id, minuty, QString()});
    }
    lista.buduj();
    return true;
}

// Writes the list in the form CzytajMinCzasy reads. An empty list still produces a file, which
// later loads as an empty list. An entry with 0 minutes is written but skipped on the next read,
// so 0 amounts to having no minimum.
bool ZapiszMinCzasy(const QString &sciezka, const TRekListaIndeks<TRekMinCzasObszaru> &lista)
{
    // The folder is created only once a path is known; if either condition fails, no text is built
    // and no file is touched.
    if (sciezka.isEmpty() || !qarnOpcjeFolderPliku(sciezka))
        return false;
    QByteArray text;
    for (const auto &e : lista.lista()) {
        velmo::appendInt(text, e->IdObszaru);
        text.append(';');
        velmo::appendInt(text, e->Minuty);
        // The semicolon after the minutes is part of the format: without it the reader would find
        // two pieces and skip the line.
        text.append(";\r\n");
    }
    return velmo::writeRecordFile(sciezka, text);
}

// Lists id and name of the areas for which Staly() is false. It loads the area table through an
// object of its own, so the caller needs none, but each call pays for a load.
std::vector<velmo::AreaName> PrzygotowaneObszary()
{
    TOObsl_Obszary obszary;
    // a module never loaded has the load time 0: the table counts as changed after it
    velmo::mapy::obszaryZmienione();
    obszary.WczytajObszary(false);
    std::vector<velmo::AreaName> wynik;
    // Room for the whole table; the result may be shorter, since the fixed areas are passed over
    // below.
    wynik.reserve(obszary.Obszary().size());
    for (const auto &o : obszary.Obszary()) {
        if (!o->Staly())
            wynik.push_back({o->Id, o->Nazwa});
    }
    return wynik;
}

} // namespace Qarn_EV_ROgol_Opcje

// --- one instance --------------------------------------------------------------------------------

namespace velmo {

// Leaves a usable object before any file is named: default options, an empty list of minimum
// times, and import messages going to TraceImportu until SladImportu is replaced.
FarmReportOptions::FarmReportOptions()
    : SladImportu([](const QString &tekst) { TraceImportu(tekst); })
{
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(Rekord);
    MinCzasy.buduj();
}

// Later layers win: defaults, then the options file, then the auto-report set. Changing this order
// would change which value a report runs with. The minimum times come from a separate file and are
// read whatever happened to the options.
void FarmReportOptions::Wczytaj()
{
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(Rekord);
    QByteArray bytes;
    // With no path, or when readRecordFile reports failure, the defaults set above stay in force
    // and the caller gets no error.
    if (!PlikOpcji.isEmpty() && readRecordFile(PlikOpcji, TRekOpcjeRolnictwo::kRozmiar, bytes))
        Rekord.ustawBajty(bytes);
    if (AutoRaport.aktywny())
        importujAutoRaport();
    // The result is remembered for Zapisz, which must not replace a file whose content could not
    // be loaded.
    MinCzasyWczytane = Qarn_EV_ROgol_Opcje::CzytajMinCzasy(PlikObszarow, MinCzasy);
}

// Replaces the record with the option set stored under AutoRaport.indeks. Call it only while
// AutoRaport.aktywny() holds, as Wczytaj does, because tabela is used without a check of its own.
// A missing or undecodable set only leaves a trace line, and the record loaded before it stays.
void FarmReportOptions::importujAutoRaport()
{
    const QString idx = QString::number(AutoRaport.indeks);
    // SladImportu is tested at each message, so clearing it silences the trace without disturbing
    // the import.
    auto slad = [this](const QString &t) {
        if (SladImportu)
            SladImportu(t);
    };
    slad(QStringLiteral("   ImportOpcji dla IDX:") + idx);
    const TRekBXML_OpcjeExpImp *zestaw = AutoRaport.tabela->ZnajdzOpcje(
            QString::fromLatin1(Qarn_EV_ROgol_Opcje::kZestawAuto), AutoRaport.indeks);
    slad(QStringLiteral("         ImportOpcji dla IDX:") + idx);
    if (!zestaw) {
        slad(QStringLiteral("      !!!Brak rekordu opcji!!!"));
    } else {
        // decoded apart, so that a set too short to fill the record leaves the file's record
        std::array<std::uint8_t, TRekOpcjeRolnictwo::kRozmiar> bajty{};
        if (OpcjeExpImp_Konwersja::OdczytajRekord(bajty.data(), TRekOpcjeRolnictwo::kRozmiar,
                                                  *zestaw)) {
            Rekord.ustawBajty(
                    QByteArray(reinterpret_cast<const char *>(bajty.data()), int(bajty.size())));
            slad(QStringLiteral("      ImpOK"));
        } else {
            slad(QStringLiteral("      ImpBAD"));
        }
    }
    // Runs after all three outcomes (no set, decoded, not decoded), so it traces the switch the
    // report will really use, which may come from the file or the defaults.
    slad(Rekord.przelacznik(TRekOpcjeRolnictwo::DlaKierowcyBrakTank)
                 ? QStringLiteral("    BrakTank.true")
                 : QStringLiteral("    BrakTank.false"));
}

// Saves two independent files. Failure of the first does not stop the second, so false can mean
// that one of them was still written. Rekord is not updated from the form; call Wczytaj afterwards
// to see the saved values in it.
bool FarmReportOptions::Zapisz(const OptionForm &formularz)
{
    // After a failed read MinCzasy is empty, and writing it would erase the times still on disk.
    // The left operand stops that, and the method then returns false even if the options are
    // saved.
    const bool minOk
            = MinCzasyWczytane && Qarn_EV_ROgol_Opcje::ZapiszMinCzasy(PlikObszarow, MinCzasy);
    const TRekOpcjeRolnictwo r = Qarn_EV_ROgol_Opcje::RekordZFormularza(formularz);
    // The checks run from left to right: with no path no folder is made, and without a folder no
    // write is tried.
    const bool recOk = !PlikOpcji.isEmpty() && qarnOpcjeFolderPliku(PlikOpcji)
                       && writeRecordFile(PlikOpcji, r.bajty());
    return minOk && recOk;
}

void FarmReportOptions::ZapiszDoSzablonu(const OptionForm &formularz,
                                         OptionTemplates &szablony) const
{
    Qarn_EV_ROgol_Opcje::ZapiszDoSzablonu(formularz, szablony);
}

// A template is applied by way of the files: its values are saved, then everything is loaded again
// so that Rekord matches. The return value speaks only of the saving. With an active auto report,
// the imported set overrides the template's values in Rekord once more.
bool FarmReportOptions::WczytajZSzablonu(const OptionTemplates &szablony)
{
    const bool ok = Zapisz(Qarn_EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    // Runs even after a failed save, so Rekord then shows what the files hold and not the template
    // values that were not stored.
    Wczytaj();
    return ok;
}

} // namespace velmo
