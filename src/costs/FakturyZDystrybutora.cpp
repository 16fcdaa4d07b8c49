/*
 * Turns the fuelings of a dispenser report into invoice records: a row is paired with a vehicle
 * number, and a record is added unless the table already holds one for that vehicle and time, or
 * one of the same name. The table is read once, filled in memory, then sorted and saved only when
 * something was added. The rows are changed in place through their colour, and the callbacks set
 * in the constructor can be replaced before a run.
 */
#include "costs/FakturyZDystrybutora.h"

#include "core/RoboczeDaty.h"
#include "platform/UiServices.h"
#include "tables/BXML_FakturyTank.h"
#include "tracking/LPal_StanPal.h"

#include <algorithm>

namespace RaportDystrybutorow {

TFakturyZDystrybutora::TFakturyZDystrybutora()
{
    ZerujPaliwo = [](std::int32_t sn) {
        if (OLPal_StanPal)
            OLPal_StanPal->ZerujPojazd(sn);
    };
    CzasZmiany = [] { return TOOgolnaBazaXML::CzasZmiany(); };
}

bool TFakturyZDystrybutora::UtworzFakture(TOBXML_FakTank &tabela, std::int32_t sn,
                                          std::int32_t ilosc, TDateTime czas,
                                          const QString &kierowca) const
{
    // Times are compared as text, so a second run over the same rows adds nothing once the first
    // was saved.
    const QByteArray tekstCzasu = Robocze::DataCzasTekst(czas);
    for (int i = 0; i < tabela.LiczbaRekordow(); ++i) {
        const TRekBXML_FakTank *f = tabela.Rekord(i);
        if (f->SN == sn && Robocze::DataCzasTekst(f->DATA) == tekstCzasu)
            return false;
    }
    auto r = tabela.NowyRekord();
    r->SN = sn;
    r->DATA = czas;
    r->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, czas).left(velmo::kNazwaNaglowka);
    // The quantity is in tenths of a litre: 1234 gives I_L 123 and I_LS 40, and at a Cena of 500
    // an I_KST of 61700.
    r->I_L = ilosc / 10;
    r->I_LS = (ilosc % 10) * 10;
    // The product can exceed 32 bits before the division by 10, which drops any remainder.
    r->I_KST = std::int32_t(std::int64_t(ilosc) * Cena / 10);
    r->S_INF = kierowca.left(TOBXML_FakTank::kTekst);
    r->XMODDATA = CzasZmiany ? CzasZmiany() : TOOgolnaBazaXML::CzasZmiany();
    // The name is checked as stored, after the cut, because two longer names may become equal by
    // it.
    if (tabela.IndeksNazwy(r->NAZWA) >= 0)
        return false;
    tabela.Dodaj(std::move(r));
    return true;
}

TWynikFaktur TFakturyZDystrybutora::Button2Click(const std::vector<TRekEkran *> &wiersze)
{
    TWynikFaktur w;
    TOBXML_FakTank tabela(nullptr, FolderFaktur);
    tabela.Wczytaj();
    const TNazwyPojazdow nazwy(Baza);
    auto utworz = [&](TRekEkran &r, std::int32_t sn) {
        // A row refused as a duplicate keeps its colour and enters neither the count nor the
        // unpaired list.
        if (!UtworzFakture(tabela, sn, r.Ilosc, r.Czas, r.Kierowca))
            return;
        ++w.Utworzono;
        r.Kolor = kKolorZFaktura;
        if (std::find(w.Pojazdy.begin(), w.Pojazdy.end(), sn) == w.Pojazdy.end())
            w.Pojazdy.push_back(sn);
    };
    for (TRekEkran *r : wiersze) {
        if (!r || r->Rodzaj != kTankowanie)
            continue;
        if (!r->Pojazd.isEmpty()) {
            std::int32_t sn = nazwy.SN(r->Pojazd);
            if (sn < 0 && !r->Uwaga.isEmpty())
                sn = nazwy.SN(r->Uwaga);
            if (sn < 0) {
                w.Niesparowane << r->Pojazd;
                r->Kolor = kKolorNiesparowany;
            } else {
                utworz(*r, sn);
            }
        } else if (!r->Uwaga.isEmpty()) {
            // Without a vehicle text, a note that names no vehicle leaves the row uncoloured and
            // unreported.
            const std::int32_t sn = nazwy.SN(r->Uwaga);
            if (sn >= 0)
                utworz(*r, sn);
        }
    }
    if (w.Utworzono > 0) {
        tabela.Sortuj();
        // the table's saving routine reports its own error
        w.Zapisano = tabela.Zapisz();
    }
    // the fuel estimates restart from the invoices, now with the dispenser's
    if (ZerujPaliwo)
        for (const std::int32_t sn : w.Pojazdy)
            ZerujPaliwo(sn);
    w.Komunikat = QStringLiteral("Utworzono ") + QString::number(w.Utworzono)
                  + QStringLiteral(" faktur");
    if (!w.Niesparowane.isEmpty())
        w.Komunikat += QStringLiteral("\rNie sparowano ") + QString::number(w.Niesparowane.size())
                       + QStringLiteral(" rekordów. Zaznaczono je na żółto.");
    velmo::ui().showMessage(w.Komunikat, QStringLiteral("Wykonano"),
                            velmo::MessageKind::Information);
    return w;
}

} // namespace RaportDystrybutorow
