/*
 * Keeps the edited client in two places, the edit fields and its table record, and moves texts
 * between them as clients are chosen, added, deleted or shown on the map. Biezacy links the two:
 * it names the record the fields are written back to, and 0 turns that write-back off. Choosing,
 * saving and showing on the map first copy the fields into the record, then save the table. The
 * map path goes on to geocode the record's addresses within one session and reduces the
 * coordinates to points and a centre.
 */
#include "fleet/LMEdycjaKlientowLogika.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/VuzIvivor.h"
#include "platform/HttpConnection.h"
#include "tables/ExpImpXML.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kKlPolska = QStringLiteral("Polska");
const QString kKlZSerwera = QStringLiteral("Czy usunąć również z serwera?");

} // namespace

TLMEdycjaKlientowLogika::TLMEdycjaKlientowLogika(const QString &folder)
    : Tabela(std::make_unique<TOBXML_Klienci>(nullptr, folder))
{
    // each run over the window's own HTTP client, as long as the window lives
    NowyVuzIvivor = [this]() -> std::unique_ptr<TVuzIvivor> {
        // The connection is made on first use and kept for later runs. The returned object gets
        // only a raw pointer to it, so it must not outlive this one. The host is read on each
        // call, so a changed setting applies from the next run.
        if (!m_http)
            m_http = std::make_unique<velmo::HttpConnection>();
        const QString host = oglowny ? oglowny->ConfigCfg.VuzIvivor_Adres : QString();
        return std::make_unique<TVuzIvivor>(m_http.get(), host);
    };
    Tabela->Wczytaj();
    ResetujPolaFormy();
    // This must follow the reset, which empties the countries too.
    for (auto &a : Pola.Adresy)
        a[Kraj] = kKlPolska;
}

// Defined here because the header only forward-declares HttpConnection, and destroying the
// unique_ptr needs the complete type.
TLMEdycjaKlientowLogika::~TLMEdycjaKlientowLogika() = default;

bool TLMEdycjaKlientowLogika::zapisz()
{
    return Tabela->Zapisz();
}

void TLMEdycjaKlientowLogika::ResetujPolaFormy()
{
    Pola = TPola{};
}

void TLMEdycjaKlientowLogika::WstawDaneWForme(std::int32_t xid)
{
    ResetujPolaFormy();
    const TRekKlient *r = Tabela->KlientWgId(xid);
    if (!r)
        return;
    Pola.Nazwa = r->NAZWA;
    Pola.Telefon = r->S_NRT;
    Pola.Opis = r->S_OP;
    for (int k = 0; k < kStrony; ++k) {
        const TRekLokalizacjaKlienta &l = r->L[size_t(k)];
        Pola.Adresy[size_t(k)] = {l.S_KR, l.S_MI, l.S_UL, l.S_NRD, l.S_KOD, l.S_KN1, l.S_KN2};
    }
}

void TLMEdycjaKlientowLogika::ZczytajDaneZFormy(TRekKlient &r) const
{
    using K = TOBXML_Klienci;
    r.NAZWA = Pola.Nazwa.left(velmo::kNazwaNaglowka);
    r.S_NRT = Pola.Telefon.left(K::kTelefon);
    r.S_OP = Pola.Opis.left(K::kOpis);
    // The loop ends at kStrony, so the location beyond the last page keeps its stored texts.
    for (int k = 0; k < kStrony; ++k) {
        const auto &a = Pola.Adresy[size_t(k)];
        TRekLokalizacjaKlienta &l = r.L[size_t(k)];
        l.S_KR = a[Kraj].left(K::kKraj);
        l.S_MI = a[Miasto].left(K::kMiasto);
        l.S_UL = a[Ulica].left(K::kUlica);
        l.S_NRD = a[NrDomu].left(K::kNrDomu);
        l.S_KOD = a[Kod].left(K::kKod);
        l.S_KN1 = a[Kontakt1].left(K::kKontakt);
        l.S_KN2 = a[Kontakt2].left(K::kKontakt);
    }
}

void TLMEdycjaKlientowLogika::Edytujrekord(std::int32_t xid)
{
    for (const auto &r : Tabela->Rekordy)
        if (r->XID == xid)
            ZczytajDaneZFormy(*r);
}

void TLMEdycjaKlientowLogika::WybierzKlienta(std::int32_t xid)
{
    // The write-back must run while Biezacy still holds the previous id; after the assignment
    // below, the old texts would land in the newly chosen record.
    if (Biezacy != 0)
        Edytujrekord(Biezacy);
    zapisz();
    Biezacy = xid;
    WstawDaneWForme(xid);
}

TRekKlient *TLMEdycjaKlientowLogika::DodajKlienta()
{
    auto r = Tabela->NowyRekord();
    r->NAZWA = QStringLiteral("Nowy Klient");
    TRekKlient *added = Tabela->Dodaj(std::move(r));
    Tabela->Sortuj();
    zapisz();
    Biezacy = added->XID;
    WstawDaneWForme(Biezacy);
    return added;
}

bool TLMEdycjaKlientowLogika::ZapiszZmiany()
{
    if (Biezacy != 0)
        Edytujrekord(Biezacy);
    return zapisz();
}

void TLMEdycjaKlientowLogika::UsunKlienta()
{
    if (!Robocze::Potwierdz())
        return;
    // For id 17 the user is also asked about the server; a negative id is removed locally without
    // that question. The server call takes the record's pointer, so it comes before the local
    // removal, and the loop stops there because the positions have changed.
    for (int i = 0; i < Tabela->LiczbaRekordow(); ++i) {
        TRekKlient *r = Tabela->Rekord(i);
        if (r->XID != Biezacy || Biezacy == 0)
            continue;
        // a failed deletion on the server is not reported: the local record goes all the same
        if (r->XID > 0 && Robocze::Potwierdz(kKlZSerwera))
            Tabela->UsunNaSerwerze({r});
        Tabela->Usun(i);
        Tabela->Sortuj();
        zapisz();
        ResetujPolaFormy();
        break;
    }
    Biezacy = 0;
}

void TLMEdycjaKlientowLogika::UsunWszystkich()
{
    if (!Robocze::Potwierdz())
        return;
    Tabela->UsunWszystkie();
    if (Robocze::Potwierdz(kKlZSerwera))
        Tabela->UsunWszystkieNaSerwerze();
    zapisz();
    ResetujPolaFormy();
    Biezacy = 0;
}

int TLMEdycjaKlientowLogika::Eksportuj()
{
    if (!Robocze::Potwierdz())
        return 0;
    const int status = Tabela->EksportujKlientow(nullptr, true);
    ExpImpXML::PokazWynikEksportu(status);
    return status;
}

int TLMEdycjaKlientowLogika::Importuj()
{
    if (!Robocze::Potwierdz())
        return 0;
    const int status = Tabela->PobierzZmianyZSerwera(QString(), 0, 0);
    if (status == 200)
        Tabela->Wczytaj();
    ExpImpXML::PokazWynikImportu(status);
    return status;
}

QString TLMEdycjaKlientowLogika::KomunikatGeokodowania(const TRekLokalizacjaKlienta &l)
{
    QString adres = l.S_MI;
    // A number without a street is left out: Kraków with number 5 gives "Kraków", and with street
    // Długa as well "Kraków, Długa 5".
    if (!l.S_UL.isEmpty())
        adres += QStringLiteral(", ") + l.S_UL + (l.S_NRD.isEmpty() ? QString() : u' ' + l.S_NRD);
    return QStringLiteral("Nie udało się wyznaczyć współrzędnych adresu: ") + adres;
}

bool TLMEdycjaKlientowLogika::DecodeAddress(TVuzIvivor &v, TRekKlient &r)
{
    for (TRekLokalizacjaKlienta &l : r.L) {
        if (l.S_MI.isEmpty())
            continue;
        v.UtrzymajSesje();
        QString ulica, nr, kod;
        // An address lacking its street or number is sent with what it has plus the postal code;
        // one with both is sent without the code, unless the street repeats the city.
        if (l.S_UL.isEmpty() || l.S_NRD.isEmpty()) {
            ulica = l.S_UL;
            nr = l.S_NRD;
            kod = l.S_KOD;
        } else if (l.S_UL != l.S_MI) {
            ulica = l.S_UL;
            nr = l.S_NRD;
        } else {
            // a place without street names: its postal code finds it
            kod = l.S_KOD;
        }
        const auto p = v.Geokoduj(l.S_KR, l.S_MI, ulica, nr, kod);
        if (!p) {
            // the map server failed: this client's geocoding ends here, with one message
            Robocze::KursorDomyslny();
            Robocze::Komunikat(KomunikatGeokodowania(l), QStringLiteral("Uwaga"));
            return false;
        }
        l.F_LO = p->first;
        l.F_LA = p->second;
    }
    return true;
}

bool TLMEdycjaKlientowLogika::PrzeliczWspolrzedne(std::int32_t xid)
{
    TRekKlient *r = Tabela->KlientWgId(xid);
    if (!r || !NowyVuzIvivor)
        return false;
    std::unique_ptr<TVuzIvivor> v = NowyVuzIvivor();
    v->UtworzSesje();
    // The outcome is held back so that the session is closed after a failed run too.
    const bool ok = DecodeAddress(*v, *r);
    v->ZamknijSesje();
    return ok;
}

TLMEdycjaKlientowLogika::TWidokMapy TLMEdycjaKlientowLogika::WidokKlienta(const TRekKlient &r)
{
    TWidokMapy w;
    bool any = false;
    double minLa = 0, maxLa = 0, minLo = 0, maxLo = 0;
    for (const TRekLokalizacjaKlienta &l : r.L) {
        // Addresses without coordinates are added as well, so an index in Punkty equals the
        // location's number; only the bounds skip them.
        w.Punkty.emplace_back(l.F_LA, l.F_LO);
        if (l.F_LA == 0 && l.F_LO == 0)
            continue;
        if (!any) {
            minLa = maxLa = l.F_LA;
            minLo = maxLo = l.F_LO;
            any = true;
        }
        minLa = std::min(minLa, l.F_LA);
        maxLa = std::max(maxLa, l.F_LA);
        minLo = std::min(minLo, l.F_LO);
        maxLo = std::max(maxLo, l.F_LO);
    }
    if (any) {
        // This is the middle of the extremes, not an average: latitudes 50, 51 and 54 give 52.
        w.SrodekSzer = (minLa + maxLa) / 2;
        w.SrodekDlug = (minLo + maxLo) / 2;
    }
    return w;
}

TLMEdycjaKlientowLogika::TWidokMapy TLMEdycjaKlientowLogika::PokazNaMapie()
{
    Robocze::KursorCzekaj();
    const auto cursor = qScopeGuard([] { Robocze::KursorDomyslny(); });
    if (Biezacy != 0)
        Edytujrekord(Biezacy);
    zapisz();
    // The result is not checked: after a failure the view is still built from the coordinates the
    // record holds.
    PrzeliczWspolrzedne(Biezacy);
    const TRekKlient *r = Tabela->KlientWgId(Biezacy);
    // With no such client the list still has one point per location, the same length WidokKlienta
    // gives.
    if (!r) {
        TWidokMapy w;
        w.Punkty.assign(size_t(TRekKlient::kLokalizacje), {0.0, 0.0});
        return w;
    }
    return WidokKlienta(*r);
}
