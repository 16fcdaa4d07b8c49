/*
 * Asks the server for data that the global state keeps, and uses time stamps to hold back repeated
 * requests for the two cached lists. The lists are fetched through `ODostepXML` or a
 * component-state fetch, while the web-map counters build their own request text and send it with
 * `postOnce`. Both stamps are set before the request goes out, so a failed request waits for the
 * next interval instead of being repeated at the next call.
 */
#include "server/GlobalStateRequests.h"

#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/HttpConnection.h"
#include "platform/Tick.h"
#include "server/DostepXML.h"
#include "server/XMLDataRAW.h"

namespace {

velmo::ComponentStateFetch &componentFetch()
{
    // Built on first use, so a fetch can be installed even while other statics are still being
    // initialised.
    static velmo::ComponentStateFetch f;
    return f;
}

// The one-off post of the web-map counters: a client of its own for the call, no watchdog, no
// second login (the counters do not matter enough to hold anything up).
int postOnce(const QByteArray &request, QByteArray *answer)
{
    if (!ODostepXML)
        return 0;
    velmo::HttpConnection http;
    const velmo::HttpResult r = http.post(ODostepXML->AdresXML(), request);
    // 0 means that no request went out; `answer` then keeps what it held before.
    if (!r.sent)
        return 0;
    if (answer)
        *answer = r.body;
    return r.status;
}

QByteArray sessionLine()
{
    return ObslXML::LiniaZnacznika(0, "IDSESJI", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
}

} // namespace

// --- the driver-card list -----------------------------------------------------------------------

void glowny::OdswiezKierTacho()
{
    if (!oglowny)
        return;
    Toglowny &g = *oglowny;
    const TDateTime teraz = velmo::now();
    if (g.CzasKierTacho != 0 && Robocze::RoznicaMinut(teraz - g.CzasKierTacho) < 16)
        return;
    g.CzasKierTacho = teraz;
    // The old list goes before the request, so after a failure it stays empty until the next try,
    // unlike the component states.
    g.ListaKierTacho.clear();
    if (!ODostepXML)
        return;
    QByteArray answer;
    if (ODostepXML->WyslijRozkaz(ODostepXML->NowyRozkaz("GetKierTacho"), &answer) != StatusXML::OK)
        return;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        QByteArray tag, value;
        TRekKierTacho wpis;
        if (ObslXML::RozbierzLinie(line, tag, value) && tag == "KTCH"
            && glowny::CzytajKTCH(value, wpis))
            g.ListaKierTacho.push_back(wpis);
    }
}

// --- component states ---------------------------------------------------------------------------

void velmo::setComponentStateFetch(ComponentStateFetch fetch)
{
    // An empty function brings the default request back, since StanyKomponentow tests it before
    // calling.
    componentFetch() = std::move(fetch);
}

void glowny::StanyKomponentow(std::vector<std::array<std::uint8_t, 48>> &lista)
{
    if (!oglowny)
        return;
    Toglowny &g = *oglowny;
    const std::uint32_t teraz = velmo::tickMs();
    // Unsigned subtraction survives the wrap of the counter: from 0xFFFFFF00 to 0x100 it gives 512
    // ms. A tick behind the stamp gives a number above 0x80000000, which is turned into the
    // distance: stamp 1000 and tick 500 give 500.
    std::uint32_t roznica = teraz - g.TickStanowKomponentow;
    if (roznica > 0x80000000u)
        roznica = 0u - roznica;
    if (roznica > 75000) {
        g.TickStanowKomponentow = teraz;
        std::vector<std::array<std::uint8_t, 48>> nowe;
        int wynik = 0;
        if (componentFetch()) {
            wynik = componentFetch()(nowe);
        } else {
            TOXMLDataRAW raw;
            std::vector<TRekStanKomponentu> rekordy;
            wynik = raw.PobierzStanKomponentow(rekordy);
            for (const TRekStanKomponentu &r : rekordy)
                nowe.push_back(r.bajty);
        }
        // a failed refresh keeps the states known before
        if (wynik == 0)
            g.ListaStanowKomponentow = std::move(nowe);
    }
    lista.insert(lista.end(), g.ListaStanowKomponentow.begin(), g.ListaStanowKomponentow.end());
}

// --- web-map page counters ----------------------------------------------------------------------

void glowny::WyslijGGNoweOdpalenie(std::int32_t ile)
{
    QByteArray request;
    ObslXML::DodajLinie(request, sessionLine());
    ObslXML::DodajLinie(request, "<ROZKAZ>GGNoweOdpalenie</ROZKAZ>");
    ObslXML::DodajLinie(request, ObslXML::LiniaZnacznika(0, "IL", QByteArray::number(ile)));
    postOnce(request, nullptr);
}

void glowny::PobierzGGDziennyLimit()
{
    QByteArray request, answer;
    ObslXML::DodajLinie(request, sessionLine());
    ObslXML::DodajLinie(request, "<ROZKAZ>GGDziennyLimit</ROZKAZ>");
    if (postOnce(request, &answer) != StatusXML::OK)
        return;
    QByteArray v;
    // GGWyk falls back to the limit just read, so GGLimit has to be set first: an answer holding
    // only a GGLimit of 50 leaves both at 50. A failed post has already returned and leaves both
    // as they were.
    GGLimit = ObslXML::WartoscZnacznika(answer, "GGLimit", v) ? velmo::strToIntDef(v, 0) : 0;
    GGWyk = ObslXML::WartoscZnacznika(answer, "GGWyk", v) ? velmo::strToIntDef(v, GGLimit) : GGLimit;
}
