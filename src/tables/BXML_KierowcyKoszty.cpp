#include "tables/BXML_KierowcyKoszty.h"

#include "core/DateTime.h"
#include "tables/TekstRekordu.h"

#include <QDate>

using namespace velmo;

TOBXML_KierowcyKoszty::TOBXML_KierowcyKoszty(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_KierowcyKoszty", folder);
    // no comparison: the common sort step leaves the records in their order
    FunkcjaPorownania = nullptr;
}

void TOBXML_KierowcyKoszty::InicjujRekord(TRekKierowcyKoszty &r) const
{
    r = TRekKierowcyKoszty{};
    r.SN = kSN;
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekKierowcyKoszty> TOBXML_KierowcyKoszty::NowyRekord() const
{
    auto r = std::make_unique<TRekKierowcyKoszty>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_KierowcyKoszty::DopiszImportowane(
        std::vector<std::unique_ptr<TRekKierowcyKoszty>> rekordy)
{
    // NowyIdLokalny once, then one lower for each append: what it would give after each one,
    // without walking the table for every record of a large import
    std::int32_t id = NowyIdLokalny();
    Rekordy.reserve(Rekordy.size() + rekordy.size());
    for (auto &r : rekordy) {
        r->XID = id--;
        Dodaj(std::move(r));
    }
}

float TOBXML_KierowcyKoszty::SumaMiesiaca(std::int32_t idKierowcy, TDateTime data) const
{
    const DateTimeParts d = decodeDateTime(data);
    float sum = 0;
    for (const auto &r : Rekordy)
        if (r->I_KID == idKierowcy && r->I_MI == d.month && r->I_RK == d.year)
            sum = float(double(sum) + r->I_KW / 100.0);
    return sum;
}

void TOBXML_KierowcyKoszty::zapiszRekord(const TRekKierowcyKoszty &r, TekstRekordu &out,
                                         CelTekstu) const
{
    out.otwarcie(Znacznik);
    // the name is written, always empty
    TRekNaglowekXML h = r;
    h.NAZWA.clear();
    zapiszNaglowek(out, h);
    out.liczba("I_KID", r.I_KID);
    out.liczba("I_KW", r.I_KW);
    out.tekst("S_TM", r.S_TM, kTemat);
    out.tekst("S_UW", r.S_UW, kUwagi);
    out.tekst("S_OB", r.S_OB, kObciazajacy);
    out.liczba("I_MI", r.I_MI);
    out.liczba("I_RK", r.I_RK);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekKierowcyKoszty> TOBXML_KierowcyKoszty::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    const QDate today = QDate::currentDate();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value) || tag == "NAZWA")
            continue;
        if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag == "I_KID") {
            r->I_KID = liczbaPola(value);
        } else if (tag == "I_KW") {
            r->I_KW = liczbaPola(value);
        } else if (tag == "S_TM") {
            r->S_TM = tekstPola(value, kTemat);
        } else if (tag == "S_UW") {
            r->S_UW = tekstPola(value, kUwagi);
        } else if (tag == "S_OB") {
            r->S_OB = tekstPola(value, kObciazajacy);
        } else if (tag == "I_MI") {
            r->I_MI = liczbaPola(value, today.month());
        } else if (tag == "I_RK") {
            r->I_RK = liczbaPola(value, today.year());
        }
    }
    return r;
}

QByteArray TOBXML_KierowcyKoszty::RekordDoTekstu(const TRekKierowcyKoszty &r) const
{
    TekstRekordu out;
    zapiszRekord(r, out, CelTekstu::Plik);
    return out.tekst();
}

std::unique_ptr<TRekKierowcyKoszty> TOBXML_KierowcyKoszty::TekstDoRekordu(LinieBloku block) const
{
    return czytajRekord(block);
}

int TOBXML_KierowcyKoszty::WyslijNaSerwer(const std::vector<TRekKierowcyKoszty *> *lista,
                                          bool wymus)
{
    // A charge has no name, so the answer can give a record its server id only through the id
    // it was sent with: a record still at 0 (a new one) takes a local id of its own first, or
    // it would never learn its server id and go to the server again as a new charge.
    std::int32_t id = NowyIdLokalny();
    const auto giveLocalId = [&id](TRekKierowcyKoszty &r) {
        if (r.XID == 0)
            r.XID = id--;
    };
    // the whole table goes as a list of its records, so that the records the answer renumbers
    // move to the end of that list only and the table keeps its order
    std::vector<TRekKierowcyKoszty *> all;
    if (!lista) {
        all.reserve(Rekordy.size());
        for (const auto &r : Rekordy)
            all.push_back(r.get());
        lista = &all;
    }
    for (TRekKierowcyKoszty *r : *lista)
        giveLocalId(*r);
    Eksport o;
    o.tylkoZmienione = !wymus;
    return eksportuj(lista, o);
}

int TOBXML_KierowcyKoszty::PobierzZmianyZSerwera(const QString &filtr, TDateTime od,
                                                 TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::WgOpcji;
    // second key: an equal name that is not empty (never, while names stay empty)
    o.drugiKlucz = [](const TRekKierowcyKoszty &r) -> std::optional<QByteArray> {
        if (r.NAZWA.isEmpty())
            return std::nullopt;
        return bajtyPola(r.NAZWA, kNazwaNaglowka);
    };
    o.zapisz = [] { return true; };
    return importuj(filtr, od, do_, o);
}

int TOBXML_KierowcyKoszty::OdswiezRekordZSerwera(TRekKierowcyKoszty &rekord)
{
    return odswiez(rekord, {});
}

int TOBXML_KierowcyKoszty::UsunNaSerwerze(const std::vector<TRekKierowcyKoszty *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_KierowcyKoszty::UsunRekordNaSerwerze(TRekKierowcyKoszty &rekord)
{
    return usunNaSerwerze({&rekord});
}
