/*
 * Keeps calendar days of vehicles, each with up to four plan ids, and moves them between memory,
 * record text and the server. zapiszRekord and czytajRekord are the two halves of the text form,
 * so a new field has to be added to both under the same tag. New and parsed records alike start
 * from InicjujRekord. The server methods only pick options and callbacks, and leave the exchange
 * itself to shared table code.
 */
#include "tables/BXML_KalendTras.h"

#include "tables/BXML_PlanyTras.h"
#include "tables/KluczeImportu.h"

using namespace velmo;

TOBXML_KalendTras::TOBXML_KalendTras(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_KalendTras", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_KalendTras::Porownaj(const TRekBXML_KalendTras &a, const TRekBXML_KalendTras &b)
{
    return mniejszySnNazwa(a, b);
}

void TOBXML_KalendTras::InicjujRekord(TRekBXML_KalendTras &r) const
{
    r = TRekBXML_KalendTras{};
    r.XMODDATA = CzasZmiany();
}

std::unique_ptr<TRekBXML_KalendTras> TOBXML_KalendTras::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_KalendTras>();
    InicjujRekord(*r);
    return r;
}

// Compares all four slots, so an entry holding 5 in I_P1 and I_P3 gets both replaced when stary is
// 5, yet is stamped once. Empty slots hold 0, so a stary of 0 would match them and assign the plan
// to free places.
bool TOBXML_KalendTras::ZamienIdPlanu(std::int32_t stary, std::int32_t nowy)
{
    TDateTime stamp = 0;
    bool any = false;
    for (auto &r : Rekordy) {
        bool changed = false;
        for (std::int32_t *p : {&r->I_P1, &r->I_P2, &r->I_P3, &r->I_P4})
            if (*p == stary) {
                *p = nowy;
                changed = true;
            }
        // Untouched entries keep their stamp, otherwise they would count as changed locally.
        if (!changed)
            continue;
        // The clock is read at the first match only, so the entries of one renumbering share a
        // time.
        if (!any)
            stamp = CzasZmiany();
        // never the server's stamp itself: a renumbering in the second of the last exchange
        // would look synchronised and never be sent
        r->XMODDATA = r->XDATA <= 0 || stamp > r->XDATA ? stamp : CzasZmianyRekordu(*r);
        any = true;
    }
    return any;
}

void TOBXML_KalendTras::zapiszRekord(const TRekBXML_KalendTras &r, TekstRekordu &out,
                                     CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_P1", r.I_P1);
    out.liczba("I_P2", r.I_P2);
    out.liczba("I_P3", r.I_P3);
    out.liczba("I_P4", r.I_P4);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_KalendTras> TOBXML_KalendTras::czytajRekord(LinieBloku block) const
{
    // Starting from an initialised record means an absent plan line leaves 0, no plan, in its
    // slot.
    auto r = NowyRekord();
    // a vehicle, a day and a key text, each exactly once
    PolaWymagane keys(3);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (czytajPoleNaglowka(*r, tag, value)) {
            if (tag == "SN")
                keys.pole(0, r->SN > 0);
            else if (tag == "DATA")
                keys.pole(1, r->DATA > 0);
            else if (tag == "NAZWA")
                keys.pole(2);
        } else if (tag == "I_P1") {
            r->I_P1 = liczbaPola(value);
        } else if (tag == "I_P2") {
            r->I_P2 = liczbaPola(value);
        } else if (tag == "I_P3") {
            r->I_P3 = liczbaPola(value);
        } else if (tag == "I_P4") {
            r->I_P4 = liczbaPola(value);
        }
    }
    // A block with a vehicle and a day but no NAZWA fills two of the three slots and yields no
    // record at all.
    if (!keys.komplet())
        return nullptr;
    return r;
}

int TOBXML_KalendTras::WyslijNaSerwer(const std::vector<TRekBXML_KalendTras *> *lista)
{
    // The record text is the same for file and server here, since zapiszRekord ignores its target
    // argument.
    return eksportujPlanyLubKalendarz<TRekBXML_KalendTras>(
            *this, lista, true,
            [this](TekstRekordu &out, const TRekBXML_KalendTras &r) {
                zapiszRekord(r, out, CelTekstu::Serwer);
            },
            [this] { return Zapisz(); }, [this](const QString &e) { zglosBlad(e); });
}

int TOBXML_KalendTras::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::WgOpcji;
    o.przyjmij = &znanyPojazd<TRekBXML_KalendTras>;
    o.drugiKlucz = &niepustaNazwa<TRekBXML_KalendTras>;
    return importuj(sn, od, do_, o);
}

int TOBXML_KalendTras::OdswiezRekordZSerwera(TRekBXML_KalendTras &r)
{
    return odswiez(r, {});
}

int TOBXML_KalendTras::UsunNaSerwerze(const std::vector<TRekBXML_KalendTras *> &lista)
{
    return usunNaSerwerze(lista);
}
