#include "reporting/vehicleoperation/RaportEksploatacjiOpcje.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "events/PomoceEV.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"

TRaportEksploatacjiOpcje::TRaportEksploatacjiOpcje(const TRekParametryAnalizy &parametry,
                                                   const TRaportEksploatacji &raport)
    : Parametry(parametry)
{
    for (int k = 1; k <= TRekParametryAnalizy::kKolumny; ++k)
        m_tytuly[std::size_t(k - 1)] = raport.NazwaKolumny(k);
    for (int i = 0; i < kWejscia; ++i)
        m_nazwyWejsc[std::size_t(i)]
                = velmo::fromCp1250(PomoceEV::NazwaWejsciaKonfiguracji(raport.Konfiguracja, i + 2));
}

const std::vector<int> &TRaportEksploatacjiOpcje::KolumnyListy()
{
    static const std::vector<int> lista = [] {
        std::vector<int> l;
        for (int k = 1; k <= kOstatniaNaLiscie; ++k)
            if (!TRekParametryAnalizy::KolumnaStaleUkryta(k))
                l.push_back(k);
        return l;
    }();
    return lista;
}

QString TRaportEksploatacjiOpcje::Tytul(int kolumna) const
{
    if (kolumna < 1 || kolumna > TRekParametryAnalizy::kKolumny)
        return {};
    return m_tytuly[std::size_t(kolumna - 1)];
}

std::int32_t TRaportEksploatacjiOpcje::Wartosc(const QString &tekst)
{
    const std::int32_t v = velmo::strToIntDef(tekst, 0);
    return v < 0 ? 0 : v;
}

TRaportEksploatacjiOpcje::TFormularz TRaportEksploatacjiOpcje::FormShow()
{
    OK = 0;
    TFormularz f;
    for (int k : KolumnyListy())
        f.Kolumny.push_back({Tytul(k), false});
    // Equal titles share one item, and the last column of a title decides its tick. While the
    // line state names are the plain numbers, the ON-time and OFF-time columns of an input share
    // a title, and the OFF ones are hidden at every reading of the parameters: a hidden column
    // the table never shows therefore does not clear the item, or a shown ON-time column would
    // appear unticked and the next "OK" would hide it unasked.
    for (int k = 1; k <= TRekParametryAnalizy::kKolumny; ++k) {
        const bool widoczna = Parametry.KolumnaWidoczna(k);
        if (!widoczna && TRekParametryAnalizy::KolumnaStaleUkryta(k))
            continue;
        for (TPozycjaListy &p : f.Kolumny)
            if (p.Tytul == Tytul(k))
                p.Zaznaczona = widoczna;
    }
    f.NazwyWejsc = m_nazwyWejsc;
    f.AnalSilnik = (Parametry.MaskaWejsc & 1u) != 0;
    for (int i = 0; i < kWejscia; ++i)
        f.AnalWe[std::size_t(i)] = (Parametry.MaskaWejsc & (1u << (i + 1))) != 0;
    for (int i = 0; i < kWyjscia; ++i)
        f.AnalWy[std::size_t(i)] = (Parametry.MaskaWyjsc & (1u << i)) != 0;
    f.AnalizaObszarow = Parametry.InfoObszar != 0;
    f.AnalizaKierowcow = Parametry.InfoKierowca != 0;
    f.Predkosc = Parametry.AnalizaPredkosci != 0;
    f.EkranTylkoAlarmV = Parametry.TylkoAlarmy != 0;
    f.DodajInformacjeLokalizacji = Parametry.InfoAdres != 0;
    f.Anom1 = QString::number(Parametry.LimitPredkosci);
    f.MaxVProg = QString::number(Parametry.MinCzasPrzekroczenia);
    return f;
}

void TRaportEksploatacjiOpcje::Zatwierdz(TFormularz &f)
{
    TRekParametryAnalizy &p = Parametry;
    p.MaskaWejsc |= 1u; // the ignition is always watched
    for (int i = 0; i < kWejscia; ++i) {
        const std::uint32_t bit = 1u << (i + 1);
        p.MaskaWejsc = f.AnalWe[std::size_t(i)] ? (p.MaskaWejsc | bit) : (p.MaskaWejsc & ~bit);
    }
    for (int i = 0; i < kWyjscia; ++i) {
        const std::uint32_t bit = 1u << i;
        p.MaskaWyjsc = f.AnalWy[std::size_t(i)] ? (p.MaskaWyjsc | bit) : (p.MaskaWyjsc & ~bit);
    }
    p.AnalizaPredkosci = f.Predkosc ? 1 : 0;
    p.TylkoAlarmy = f.EkranTylkoAlarmV ? 1 : 0;
    p.InfoObszar = f.AnalizaObszarow ? 1 : 0;
    p.InfoKierowca = f.AnalizaKierowcow ? 1 : 0;
    p.LimitPredkosci = Wartosc(f.Anom1);
    p.MinCzasPrzekroczenia = Wartosc(f.MaxVProg);
    p.Flagi388.fill(1);
    // every column takes the first item of its title: columns of the same title go together,
    // a column without an item is hidden
    for (int k = 1; k <= TRekParametryAnalizy::kKolumny; ++k) {
        bool widoczna = false;
        for (const TPozycjaListy &poz : f.Kolumny)
            if (poz.Tytul == Tytul(k)) {
                widoczna = poz.Zaznaczona;
                break;
            }
        p.UstawWidocznosc(k, widoczna);
    }
    f.DodajInformacjeLokalizacji = p.KolumnaWidoczna(24);
    p.InfoAdres = f.DodajInformacjeLokalizacji ? 1 : 0;
    OK = 1;
}

void TRaportEksploatacjiOpcje::FormClose()
{
    Parametry.UstawStale();
}
