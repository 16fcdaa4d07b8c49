/*
 * The options of the working-time reports are moved between file, record and dialog here, driven
 * by one table of fields. The same table feeds the defaults, the display and the saving, so a
 * field added to it takes part in all three. The radio pair on byte 1 is outside the table and
 * handled by hand at each of those places. Zapisz writes files only: Rekord keeps its old values
 * until Wczytaj runs again.
 */
#include "reporting/workingtime/EV_RTar_Opcje.h"

#include "core/Numbers.h"

namespace EV_RTar_Opcje {

namespace {
using R = TRekOpcjeRTar;
} // namespace

// Each row ties a control's name to an offset in the record; its last two numbers are the default
// and the value saved for text that is no number. The table is built on the first call and lives
// until the program ends, so the reference may be kept.
const std::vector<velmo::OptionField> &Pola()
{
    using P = velmo::OptionField;
    static const std::vector<P> pola = {
            {"cbWe4SluzbPryw", "Rozróżniaj stany: służbowy / prywatny", "", R::We4SluzbPryw,
             P::Przelacznik, 0, 0},
            // the field's default is 0 although a text that is no number saves as 5
            {"eMinT", "Nie pokazuj jazd poniżej", "min.", R::MinT, P::Liczba, 0, 5},
            {"cbPracaJazda", "Jazdę", "", R::PracaJazda, P::Przelacznik, 1, 0},
            {"cbPracaPraca", "Pracę", "", R::PracaPraca, P::Przelacznik, 1, 0},
            {"cbPracaDostepnosc", "Dostępność", "", R::PracaDostepnosc, P::Przelacznik, 1, 0},
            {"eMinPrzerwa", "Nie pokazuj przerw poniżej:", "min.", R::MinPrzerwa, P::Liczba, 15,
             15},
            {"cbTylkoDniAktywne", "Pokaż tylko dni aktywne", "", R::TylkoDniAktywne, P::Przelacznik,
             0, 0},
            {"cbCzasGodz", "Czas jako godziny (bez dni)", "", R::CzasGodz, P::Przelacznik, 0, 0},
            {"cbScalajPOdp", "Wliczaj przerwę do odpoczynku", "", R::ScalajPOdp, P::Przelacznik, 1,
             0},
            {"cbOkres2Tyg", "Zaokrąglaj zakres do pełnych tygodni", "", R::Okres2Tyg,
             P::Przelacznik, 1, 0},
            {"cbNaliczanieMinutowe", "Naliczanie minutowe (jak tacho)", "", R::NaliczanieMinutowe,
             P::Przelacznik, 0, 0},
            {"cbPrzerwaJakOdp", "Traktuj przerwę jak odpoczynek", "", R::PrzerwaJakOdp,
             P::Przelacznik, 0, 0},
    };
    return pola;
}

void OpcjeDomyslne(TRekOpcjeRTar &rekord)
{
    // Starting from a fresh record drops whatever the caller's record held, including bytes no
    // table row names.
    rekord = TRekOpcjeRTar();
    velmo::setFieldDefaults(Pola(), rekord);
    // Byte 1 has no row in Pola, so its default has to be set separately.
    rekord.ustawPrzelacznik(R::We4SluzbStan, true);
}

} // namespace EV_RTar_Opcje

namespace velmo {

using namespace EV_RTar_Opcje;

WorkingTimeReportOptions::WorkingTimeReportOptions()
{
    Wczytaj();
}

void WorkingTimeReportOptions::Wczytaj()
{
    ListaLiczb.clear();
    Rekord = optionRecordOrDefaults<TRekOpcjeRTar>(kPlik, OpcjeDomyslne);
}

OptionForm WorkingTimeReportOptions::PokazOpcje() const
{
    OptionForm f;
    showFields(Pola(), Rekord, f);
    // One byte drives both radio buttons with opposite values, so exactly one of them is on.
    const bool aktywne = Rekord.przelacznik(TRekOpcjeRTar::We4SluzbStan);
    f.przelaczniki.insert(QStringLiteral("rbWe4SluzbStan"), aktywne);
    f.przelaczniki.insert(QStringLiteral("rbWe4SluzbStan2"), !aktywne);
    return f;
}

bool WorkingTimeReportOptions::Zapisz(const OptionForm &formularz) const
{
    TRekOpcjeRTar r;
    readFields(Pola(), formularz, r);
    // Reading the first button is enough, because the second is shown as its opposite.
    r.ustawPrzelacznik(TRekOpcjeRTar::We4SluzbStan,
                       formularz.przelacznik(QStringLiteral("rbWe4SluzbStan")));
    const bool recOk = writeOptionRecord(kPlik, r);
    QByteArray numbers;
    for (std::int32_t n : ListaLiczb) {
        appendInt(numbers, n);
        numbers.append("\r\n");
    }
    // The list is written even when the record failed; the two results are joined only afterwards.
    const bool listOk = writeOptionRecordFile(kPlikPojazdow, numbers);
    return recOk && listOk;
}

} // namespace velmo
