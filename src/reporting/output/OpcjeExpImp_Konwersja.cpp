#include "reporting/output/OpcjeExpImp_Konwersja.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeKompresja.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/OptionRecord.h"
#include "reporting/statistics/EV_RStat_Opcje.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tables/BXML_OpcjeExpImp.h"

#include <algorithm>
#include <array>
#include <optional>

namespace OpcjeExpImp_Konwersja {

namespace {

constexpr int kTeksty = TOBXML_OpcjeExpImp::kLiczbaOpcji; // S_000..S_100
constexpr int kZnakowTekstu = TOBXML_OpcjeExpImp::kTekst; // 64: 32 bytes
constexpr int kBajtowTekstu = kZnakowTekstu / 2;

TRekBXML_OpcjeExpImp &zestaw(TOBXML_OpcjeExpImp &tabela, const char *nazwa)
{
    return *tabela.ZnajdzLubDodaj(QString::fromLatin1(nazwa), Wlasciciel());
}

template<int N>
void zapiszRekord(const velmo::OptionRecord<N> &r, TOBXML_OpcjeExpImp &tabela, const char *nazwa)
{
    ZapiszRekord(r.obraz().data(), N, zestaw(tabela, nazwa));
}

void zerujLiczby(TRekBXML_OpcjeExpImp &opcje)
{
    opcje.I.fill(0);
}

} // namespace

std::int32_t Wlasciciel()
{
    return glowny::NumerKlienta;
}

std::int32_t LogicznaNaLiczbe(bool wartosc)
{
    return wartosc ? 1 : 0;
}

void ZapiszRekord(const std::uint8_t *rekord, int n, TRekBXML_OpcjeExpImp &opcje)
{
    for (QString &s : opcje.S)
        s.clear();
    static constexpr char kCyfry[] = "0123456789ABCDEF";
    int biezacy = 1;
    QByteArray tekst;
    for (int i = 0; i < n; ++i) {
        if (tekst.size() >= kZnakowTekstu) {
            opcje.S[static_cast<size_t>(biezacy)] = QString::fromLatin1(tekst);
            tekst.clear();
            // a record longer than the 100 texts hold is cut there
            if (++biezacy >= kTeksty)
                return;
        }
        tekst.append(kCyfry[rekord[i] >> 4]);
        tekst.append(kCyfry[rekord[i] & 0x0F]);
    }
    if (!tekst.isEmpty())
        opcje.S[static_cast<size_t>(biezacy)] = QString::fromLatin1(tekst);
}

bool OdczytajRekord(std::uint8_t *rekord, int n, const TRekBXML_OpcjeExpImp &opcje)
{
    int wypelnione = 0;
    if (n <= 0)
        return true;
    for (int t = 1; t < kTeksty; ++t) {
        std::array<std::uint8_t, kBajtowTekstu> blok{};
        Robocze::HexNaBufor(opcje.S[static_cast<size_t>(t)].toLatin1(), blok);
        for (std::uint8_t b : blok) {
            rekord[wypelnione++] = b;
            if (wypelnione >= n)
                return true;
        }
    }
    return false;
}

void ZapiszOpcjePDF(const TRekOpcjeZaaw &opcje, TOBXML_OpcjeExpImp &tabela)
{
    TRekBXML_OpcjeExpImp &z = zestaw(tabela, "OpcjePDF1");
    z.I[1] = LogicznaNaLiczbe(opcje.EkspPDF1Poz());
    z.I[2] = opcje.EkspPDF1IloscInfo();
    z.I[3] = LogicznaNaLiczbe(opcje.EkspPDF1DrukTyt());
    z.I[4] = LogicznaNaLiczbe(opcje.EkspPDF1Monochrom());
    z.I[5] = opcje.MarginesPoz();
    z.I[6] = opcje.MarginesPion();
}

void ZapiszOpcjeROgol(const TRekOpcjeROgol &rekord, TOBXML_OpcjeExpImp &tabela)
{
    zapiszRekord(rekord, tabela, "EVROgolOpcje");
}

void ZapiszOpcjePrzej(const TRekOpcjePrzej &rekord, TOBXML_OpcjeExpImp &tabela)
{
    zapiszRekord(rekord, tabela, "EVRPrzejOpcje");
}

void ZapiszOpcjeCzasPracy(const TRekOpcjeRTar &rekord, TOBXML_OpcjeExpImp &tabela)
{
    zapiszRekord(rekord, tabela, "EVRCzasPracyOpcje");
}

void ZapiszOpcjeStat(const velmo::StatisticsReportOptions &opcje, TOBXML_OpcjeExpImp &tabela)
{
    zestaw(tabela, "EVStatOpcje").I[1] = opcje.Rekord.liczba(TRekOpcjeRStat::PRC);
}

void ZapiszOpcjeOdwObs(const velmo::AreaVisitReportOptions &opcje, TOBXML_OpcjeExpImp &tabela)
{
    TRekBXML_OpcjeExpImp &z = zestaw(tabela, "EVOdwObsOpcje");
    z.I[1] = opcje.Rekord.liczba(TRekOpcjeOdwObs::MinObsT);
    z.I[2] = LogicznaNaLiczbe(opcje.Rekord.przelacznik(TRekOpcjeOdwObs::PominObsZACC));
}

void ZapiszOpcjePlanyTras(const velmo::OptionForm &kontrolki, TOBXML_OpcjeExpImp &tabela)
{
    TRekBXML_OpcjeExpImp &z = zestaw(tabela, "EVRpPlanyTras");
    z.I[1] = LogicznaNaLiczbe(kontrolki.przelacznik(QStringLiteral("rbKolejnosc")));
    z.I[2] = LogicznaNaLiczbe(kontrolki.przelacznik(QStringLiteral("cbPrzejazdy")));
    z.I[3] = LogicznaNaLiczbe(kontrolki.przelacznik(QStringLiteral("cbTylkoNiewykonane")));
}

void ZapiszKolumnyWyboru(const velmo::ColumnChoice &wybor, TOBXML_OpcjeExpImp &tabela,
                         const QString &nazwa)
{
    TRekBXML_OpcjeExpImp &z = *tabela.ZnajdzLubDodaj(nazwa, Wlasciciel());
    zerujLiczby(z);
    int slot = 1;
    for (int i = 0; i < wybor.Liczba() && slot < kTeksty; ++i) {
        if (wybor.Pozycja(i).checked)
            z.I[static_cast<size_t>(slot++)] = i;
    }
    z.I[0] = slot - 1;
}

void ZapiszTabliceLiczb(std::span<const std::int32_t> tablica, int n, const QString &nazwa,
                        TOBXML_OpcjeExpImp &tabela)
{
    TRekBXML_OpcjeExpImp &z = *tabela.ZnajdzLubDodaj(nazwa, Wlasciciel());
    zerujLiczby(z);
    n = std::clamp(n, 0, std::min(kTeksty - 1, static_cast<int>(tablica.size())));
    z.I[0] = n;
    for (int i = 0; i < n; ++i)
        z.I[static_cast<size_t>(i) + 1] = tablica[static_cast<size_t>(i)];
}

void EksportujRaportOgolny(const TRekOpcjeROgol &rekord, const velmo::ColumnChoice &wybor,
                           const KolejnosciROgol &kolejnosci, TOBXML_OpcjeExpImp &tabela)
{
    using namespace velmo::OperationReportColumnOrders;
    ZapiszOpcjeROgol(rekord, tabela);
    ZapiszKolumnyWyboru(wybor, tabela, QStringLiteral("OpcjeEVOgol_Kolumny"));
    const struct
    {
        const velmo::ColumnOrder *dana;
        velmo::ColumnOrderSpec (*spec)();
        const char *nazwa;
    } listy[] = {{kolejnosci.szczegoly, &Szczegoly, "OpcjeEVOgol_KolejKolXX"},
                 {kolejnosci.okresowe, &PodsOkr, "OpcjeEVOgol_KolejKolPO"},
                 {kolejnosci.sumy, &PodsSzczeg, "OpcjeEVOgol_KolejKolPS"},
                 {kolejnosci.komunikator, &PodsRQ1, "OpcjeEVOgol_KolejKolPK"},
                 {kolejnosci.dzienne, &PodsD, "OpcjeEVOgol_KolejKolPD"}};
    for (const auto &l : listy) {
        std::optional<velmo::ColumnOrder> zPliku;
        const velmo::ColumnOrder *k = l.dana;
        if (!k) {
            zPliku.emplace(l.spec());
            zPliku->PrzygotujKolejnosc();
            k = &*zPliku;
        }
        const std::vector<int> &lista = k->Lista();
        const std::vector<std::int32_t> wartosci(lista.begin(), lista.end());
        ZapiszTabliceLiczb(wartosci, k->spec().idCount, QString::fromLatin1(l.nazwa), tabela);
    }
}

bool ImportujOpcjeROgol(TRekOpcjeROgol &rekord, const TOBXML_OpcjeExpImp &tabela,
                        std::int32_t wlasciciel)
{
    const TRekBXML_OpcjeExpImp *z = tabela.ZnajdzOpcje(QStringLiteral("EVROgolOpcje"), wlasciciel);
    if (!z)
        return false;
    TRekOpcjeROgol::Obraz bajty{};
    if (!OdczytajRekord(bajty.data(), TRekOpcjeROgol::kRozmiar, *z))
        return false;
    rekord.ustawBajty(QByteArray(reinterpret_cast<const char *>(bajty.data()), bajty.size()));
    return true;
}

} // namespace OpcjeExpImp_Konwersja
