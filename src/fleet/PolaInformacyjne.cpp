/*
 * Turns information-position codes into texts, and writes two kinds of local vehicle data: the
 * four chosen positions and the note. The positions go to both the in-memory vehicle and its
 * settings record, linked by the SN, while the note goes to its own table. Both writers save only
 * after something was written.
 */
#include "fleet/PolaInformacyjne.h"

#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_Pojazdy.h"

namespace velmo::flota {

namespace {

// The index is the code itself, so reordering entries would change the meaning of codes already
// stored.
constexpr const char *kWyboryPola[kLiczbaWyborowPola] = {
        "Brak",          "Paliwo",         "Prędkość",          "Obroty",
        "Temperatura 1", "Temperatura 2",  "Napięcie",          "Ilość satelit",
        "Nap. rezerwowe", "Czas postoju",  "Czas pracy",        "Motogodziny (v56)",
        "Paliwo (zbior.1)", "Paliwo (zbior.2)", "Wilgotność",
};

} // namespace

QString NazwaWyboruPola(int kod)
{
    if (kod < 0 || kod >= kLiczbaWyborowPola)
        return {};
    return QString::fromUtf8(kWyboryPola[kod]);
}

QString PodpowiedzWyboruPola(int kod)
{
    // Codes 9 and 10 are the places of "Czas postoju" and "Czas pracy" in kWyboryPola and must
    // move with them.
    if (kod == 9)
        return QStringLiteral("Czas trwania aktualnego postoju (tylko w śledzeniu)");
    if (kod == 10)
        return QStringLiteral("Czas włączonej stacyjki w ostatniej dobie (tylko w śledzeniu)");
    return {};
}

int UstalPolaInnym(const std::vector<std::int32_t> &idPojazdow, const TPolaInformacyjne &pola,
                   TOWarstwaBaz &baza, TOCacheDanychB *nazwy, const QString &folder)
{
    TOBXML_Pojazdy ustawienia(nullptr, folder);
    ustawienia.Wczytaj();
    int zapisane = 0;
    bool dodane = false;
    for (const std::int32_t id : idPojazdow) {
        const TRekWBPojazd *p = baza.PojazdWgId(id);
        if (!p)
            continue;
        baza.UstawPozycjeInformacji(id, pola);
        TRekPojazdy *u = ustawienia.PojazdWgSN(p->SN);
        if (!u) {
            auto nowy = std::make_unique<TRekPojazdy>();
            ustawienia.InicjujRekord(*nowy);
            nowy->SN = p->SN;
            nowy->NAZWA = p->NazwaTekst().left(TOBXML_Pojazdy::kNazwa);
            nowy->IK = p->IKHI;
            nowy->IKL = p->IKLO;
            for (std::size_t k = 0; k < nowy->K.size(); ++k) {
                const std::int32_t kat = p->Kategorie[k];
                // A negative category, or no name source, leaves the name as InicjujRekord set it.
                if (kat >= 0 && nazwy)
                    nowy->K[k] = nazwy->NazwaKategorii(kat).left(TOBXML_Pojazdy::kKategoria);
            }
            u = ustawienia.Dodaj(std::move(nowy));
            dodane = true;
        }
        u->ZP = pola;
        // Counts ids, not distinct vehicles: an id given twice counts twice.
        ++zapisane;
    }
    if (zapisane > 0) {
        if (dodane)
            ustawienia.Sortuj();
        ustawienia.Zapisz();
    }
    return zapisane;
}

bool ZapiszNotke(TOBXML_NotkiPoj &notki, std::int32_t sn, const QString &tekst)
{
    // Cutting comes before comparing, so a text that differs from the stored one only beyond the
    // capacity counts as unchanged.
    const QString t = tekst.left(TOBXML_NotkiPoj::kNotka);
    if (TRekBXML_NotkaPoj *n = notki.NotkaPojazdu(sn)) {
        if (n->S_TR == t)
            return false;
        n->S_TR = t;
        n->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*n);
    } else {
        if (t.isEmpty())
            return false;
        auto nowa = notki.NowyRekord();
        nowa->XID = notki.NowyIdLokalny();
        nowa->SN = sn;
        // SN 1234 gives "1234;Notka_01". The longest 32-bit number makes 20 characters, so the cut
        // to 40 never shortens the name.
        nowa->NAZWA = QString(QString::number(sn) + QStringLiteral(";Notka_01")).left(40);
        nowa->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*nowa);
        nowa->S_TR = t;
        notki.Dodaj(std::move(nowa));
        notki.Sortuj();
    }
    notki.Zapisz();
    return true;
}

} // namespace velmo::flota
