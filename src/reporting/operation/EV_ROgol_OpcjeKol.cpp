/*
 * Keeps the colour pairs of the operation report's rows: the built-in defaults, their byte form,
 * and loading and saving in one record file in the program folder. Wczytaj fills the table with
 * defaults and then lays the file's bytes over them, so the caller has usable colours whether or
 * not the file is there; Zapisz writes the same bytes back. A pair's place in the array links its
 * description, its stored bytes and the index given to kolory, so all three must keep one order.
 */
#include "reporting/operation/EV_ROgol_OpcjeKol.h"

#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"


using velmo::kolorRGB;

QByteArray TRekKoloryROgol::bajty() const
{
    return velmo::pary::Bajty(pary);
}

bool TRekKoloryROgol::ustawBajty(const QByteArray &bytes)
{
    // The pair count fixes how much input is needed: 30 pairs of 8 bytes make 240. Wczytaj can
    // ignore the result because the defaults are already in place when it calls this.
    return velmo::pary::Ustaw(pary, bytes, kLiczbaPar);
}

velmo::grid::RowColours TRekKoloryROgol::kolory(int para) const
{
    // The check must come before the cast below: -1 as a size_t would be a huge index. A number
    // outside 0..29 gives default row colours instead.
    if (para < 0 || para >= kLiczbaPar)
        return {};
    const Para &p = pary[static_cast<size_t>(para)];
    return {p.tlo, p.napis};
}

const std::array<OpisParyKolorow, TRekKoloryROgol::kLiczbaPar> &OpisyParKolorow()
{
    // Entry k describes pair k, so the order must match the enum of places and the stored record:
    // eBrakDanych stands at 12, as BrakDanych does, and its colours take bytes 96 to 103. Moving
    // an entry would attach colours already saved to another kind of row.
    static const std::array<OpisParyKolorow, TRekKoloryROgol::kLiczbaPar> k = {{
            {"eJazda", "Jazda", "imJazdaTlo", "imJazdaNap", kolorRGB(252, 251, 176)},
            {"ePostoj", "Postój", "imPostojTlo", "imPostojNap", kolorRGB(189, 222, 245)},
            {"eKol1", "Kolor 1", "imTlo1", "imNap1", kolorRGB(252, 235, 176)},
            {"eKol2", "Kolor 2", "imTlo2", "imNap2", kolorRGB(252, 251, 176)},
            {"eKol3", "Kolor 3", "imTlo3", "imNap3", kolorRGB(231, 252, 176)},
            {"eKol4", "Kolor 4", "imTlo4", "imNap4", kolorRGB(199, 252, 176)},
            {"eKol5", "Kolor 5", "imTlo5", "imNap5", kolorRGB(252, 220, 176)},
            {"eKol6", "Kolor 6", "imTlo6", "imNap6", kolorRGB(189, 244, 245)},
            {"eKol7", "Kolor 7", "imTlo7", "imNap7", kolorRGB(189, 222, 245)},
            {"eKol8", "Kolor 8", "imTlo8", "imNap8", kolorRGB(189, 202, 245)},
            {"eKol9", "Kolor 9", "imTlo9", "imNap9", kolorRGB(201, 189, 245)},
            {"eKol10", "Kolor 10", "imTlo10", "imNap10", kolorRGB(227, 189, 245)},
            {"eBrakDanych", "Brak danych", "imBrakDanychTlo", "ImBrakDanychNap",
             kolorRGB(198, 244, 240)},
            {"eSaDane", "Dane istnieją", "imSaDaneTlo", "ImSaDaneNap", kolorRGB(244, 229, 198)},
            {"eMaxRPM", "Maksymalne obroty", "imMaxRPMTlo", "ImMaxRPMNap", kolorRGB(255, 160, 153)},
            {"eMaxV", "Maksymalna prędkość", "imMaxVTlo", "ImMaxVNap", kolorRGB(255, 200, 180)},
            {"eTankowanie", "Tankowanie", "imTankowanieTlo", "ImTankowanieNap",
             kolorRGB(211, 231, 255)},
            {"eUbytek", "Ubytek", "imUbytekTlo", "imUbytekNap", kolorRGB(255, 225, 211)},
            {"eMaxTemp", "Maksymalna temp.", "imMaxTempTlo", "imMaxTempNap",
             kolorRGB(245, 233, 169)},
            {"eMinTemp", "Minimalna temp.", "imMinTempTlo", "imMinTempNap",
             kolorRGB(206, 242, 236)},
            {"eZanikZasil", "Zanik zasilania", "imZanikZasilTlo", "ImZanikZasilNap",
             kolorRGB(206, 209, 242)},
            {"eAktywWe", "Aktywacja wejścia", "ImAktywWeTlo", "ImAktywWeNap",
             kolorRGB(210, 242, 206)},
            {"eDeaktywWe", "Dezaktywacja wejścia", "ImDeaktywWeTlo", "ImDeaktywWeNap",
             kolorRGB(206, 242, 231)},
            {"eKrajInOut", "Zmiana kraju", "imKrajInOutTlo", "imKrajInOutNap",
             kolorRGB(144, 246, 144)},
            {"eSkokLKM", "Skok licznika km", "imSkokLKMTlo", "imSkokLKMNap",
             kolorRGB(255, 169, 67)},
            {"eSkokLPal", "Skok licznika paliwa", "imSkokLPalTlo", "imSkokLPalNap",
             kolorRGB(255, 204, 67)},
            {"ePomiarOkresowy", "Pomiar okresowy", "imPomiarOkresowyTlo", "imPomiarOkresowyNap",
             kolorRGB(226, 250, 188)},
            {"eRQ1Info", "Informacja RQ1", "imRQ1InfoTlo", "imRQ1InfoNap", kolorRGB(189, 251, 121)},
            {"eKierTacho", "Dane tacho kierowcy", "ImKierTachoTlo", "ImKierTachoNap",
             kolorRGB(118, 232, 236)},
            {"eKomponent", "Zmiana komponentu", "ImKomponentTlo", "ImKomponentNap",
             kolorRGB(230, 202, 186)},
    }};
    return k;
}

namespace EV_ROgol_OpcjeKol {

void KoloryDomyslne(TRekKoloryROgol &tabela)
{
    velmo::pary::Domyslne(tabela.pary, OpisyParKolorow());
}

void Wczytaj(TRekKoloryROgol &tabela)
{
    // Every pair is set before the file is tried, since a failed read would otherwise leave
    // whatever the caller's table held before.
    KoloryDomyslne(tabela);
    QByteArray bytes;
    // a short or missing file leaves the defaults (ustawBajty changes nothing then)
    if (velmo::readRecordFile(velmo::programPath(QString::fromLatin1(kPlik)),
                              TRekKoloryROgol::kRozmiar, bytes))
        tabela.ustawBajty(bytes);
}

bool Zapisz(const TRekKoloryROgol &tabela)
{
    // The whole table goes out even when one pair was edited, to the path Wczytaj reads, so the
    // next load finds it.
    return velmo::writeRecordFile(velmo::programPath(QString::fromLatin1(kPlik)), tabela.bajty());
}

} // namespace EV_ROgol_OpcjeKol
