/*
 * Holds the default row colours of the trips report and loads and saves the user's own. The
 * descriptor table gives each pair its editor names and default colours; Domyslne copies these
 * into a table, and Wczytaj lays the file's record over them. The position of a pair is its
 * identity everywhere: in the enum, the descriptors and the file.
 */
#include "reporting/trips/EV_Przej_OpcjeKol.h"

#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

using velmo::kolorRGB;

// An index outside 0 to 23 gives an empty RowColours instead of reading past the array, so a
// caller may pass a row's number without checking it.
velmo::grid::RowColours TRekKoloryPrzej::kolory(int para) const
{
    if (para < 0 || para >= kLiczbaPar)
        return {};
    const TParaKolorow &p = pary[std::size_t(para)];
    return {p.tlo, p.napis};
}

// The entries must stay in the order of the enum in TRekKoloryPrzej: one put in the middle would
// shift the colours of every pair after it, also against saved files. Pairs 12 and 16 have null
// names because they have no editor, yet their colours are still used as defaults. The first
// colour is the background; a second one, where given, is the text.
const std::array<OpisParyKolorow, TRekKoloryPrzej::kLiczbaPar> &OpisyParKolorowPrzej()
{
    constexpr velmo::TColor czarny = velmo::kKolorCzarny;
    static const std::array<OpisParyKolorow, TRekKoloryPrzej::kLiczbaPar> k = {{
            {"eJazda", "Jazda", "imJazdaTlo", "imJazdaNap", kolorRGB(252, 251, 176)},
            {"ePostoj", "Postój", "imPostojTlo", "imPostojNap", kolorRGB(189, 222, 245)},
            {"eZatrzymanie", "Zatrzymanie", "ImZatrzymanieTlo", "ImZatrzymanieNap",
             kolorRGB(199, 232, 255)},
            {"eObszar", "Obszar", "imObszarTlo", "ImObszarNap", kolorRGB(252, 235, 176)},
            {"eBrakDanych", "Brak danych", "ImBrakDanychTlo", "ImBrakDanychNap",
             kolorRGB(198, 244, 240)},
            {"ePrzejazdUlica", "Przejazd ulicą", "ImPrzejazdUlicaTlo", "ImPrzejazdUlicaNap",
             kolorRGB(255, 251, 240)},
            {"eMaxRPM", "Maksymalne obroty", "ImMaxRPMTlo", "ImMaxRPMNap", kolorRGB(255, 160, 153)},
            {"eMaxV", "Maksymalna prędkość", "ImMaxVTlo", "ImMaxVNap", kolorRGB(255, 200, 180)},
            {"eTankowanie", "Tankowanie", "ImTankowanieTlo", "ImTankowanieNap",
             kolorRGB(211, 231, 255)},
            {"eUbytek", "Ubytek", "ImUbytekTlo", "ImUbytekNap", kolorRGB(252, 220, 176)},
            {"eMaxTemp", "Maksymalna temp", "ImMaxTempTlo", "ImMaxTempNap", kolorRGB(255, 0, 0),
             kolorRGB(255, 255, 128)},
            {"eMinTemp", "Minimalna temp", "ImMinTempTlo", "ImMinTempNap", kolorRGB(0, 128, 255),
             kolorRGB(255, 255, 0)},
            {nullptr, "", nullptr, nullptr, kolorRGB(206, 209, 242)},
            {"eAktywWe", "Aktywacja wejścia", "ImAktywWeTlo", "ImAktywWeNap",
             kolorRGB(231, 252, 176)},
            {"eDeaktywWe", "Dezaktywacja wejścia", "ImDeaktywWeTlo", "ImDeaktywWeNap",
             kolorRGB(199, 252, 176)},
            {"eKrajInOut", "Zmiana kraju", "ImKrajInOutTlo", "ImKrajInOutNap",
             kolorRGB(144, 246, 144)},
            {nullptr, "", nullptr, nullptr, kolorRGB(255, 204, 67)},
            {"ePomiarOkresowy", "Pomiar okresowy", "ImPomiarOkresowyTlo", "ImPomiarOkresowyNap",
             kolorRGB(226, 250, 188)},
            {"ePoczDnia", "Początek dnia", "ImPoczDniaTlo", "ImPoczDniaNap", kolorRGB(222, 223, 244)},
            {"eKonDnia", "Koniec dnia", "ImKonDniaTlo", "ImKonDniaNap", kolorRGB(202, 204, 240)},
            {"eRQ1Info", "Informacja RQ1", "imRQ1InfoTlo", "imRQ1InfoNap", kolorRGB(189, 251, 121)},
            {"ePojazd", "Pojazd", "ImPojazdTlo", "ImPojazdNap", kolorRGB(0, 64, 128), czarny, false},
            {"eKomponent", "Komponent", "ImKomponentTlo", "ImKomponentNap", kolorRGB(64, 0, 128),
             kolorRGB(255, 255, 0)},
            {"eFaktura", "Faktura", "imFakturaTlo", "imFakturaNap", kolorRGB(64, 64, 128),
             kolorRGB(255, 255, 0)},
    }};
    return k;
}

namespace EV_Przej_OpcjeKol {

// The text colour of "Pojazd" is not set, so the result partly depends on what the passed table
// held before.
void Domyslne(TRekKoloryPrzej &tabela)
{
    velmo::pary::Domyslne(tabela.pary, OpisyParKolorowPrzej());
}

void Wczytaj(TRekKoloryPrzej &tabela)
{
    // Must come before the reading: a short record covers pairs 0 to 20 only, and "Pojazd",
    // "Komponent" and "Faktura" then rely on what is set here.
    Domyslne(tabela);
    const QString plik = velmo::programPath(QString::fromLatin1(kPlik));
    QByteArray bajty;
    // The current size, 24 * 8 = 192 bytes, is tried first. A record counts only if it can be both
    // read and turned into pairs; otherwise the older size gets its turn.
    if (velmo::readRecordFile(plik, TRekKoloryPrzej::kRozmiar, bajty)
        && velmo::pary::Ustaw(tabela.pary, bajty, TRekKoloryPrzej::kLiczbaPar))
        return;
    // an older file: its 21 pairs, the last three keep their defaults
    if (velmo::readRecordFile(plik, TRekKoloryPrzej::kRozmiarStary, bajty)
        && velmo::pary::Ustaw(tabela.pary, bajty, TRekKoloryPrzej::kRozmiarStary / 8))
        return;
    // Clears away whatever a failed attempt may have left in the table.
    Domyslne(tabela);
}

// Writes all 24 pairs, so a file in the older 168-byte form becomes a 192-byte one with the first
// save.
bool Zapisz(const TRekKoloryPrzej &tabela)
{
    return velmo::writeRecordFile(velmo::programPath(QString::fromLatin1(kPlik)), tabela.bajty());
}

} // namespace EV_Przej_OpcjeKol
