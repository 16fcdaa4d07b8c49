/*
 * Decides what the settings dialogs send and in which order, and reads the settings answer back
 * into numbers. The server calls come in as functions, so nothing here depends on a connection.
 * Savers treat status 200 as the only success where they check it; ZapiszLimityGrupowo hands the
 * status on unchecked.
 */
#include "fleet/UstawieniaPojazduLogika.h"

#include "core/ObslXML.h"

namespace velmo::flota {

std::optional<TZapisAlarmuDrzwi> ZapisAlarmuDrzwi(bool zatwierdzony, std::int32_t sn,
                                                  std::int32_t slowo, const QStringList &grupa)
{
    if (!zatwierdzony)
        return std::nullopt;
    TZapisAlarmuDrzwi z;
    z.slowo = slowo;
    if (grupa.isEmpty()) {
        // The vehicle's own SN matters only without a group; a new vehicle with SN 0 has nothing
        // to write to.
        if (sn <= 0)
            return std::nullopt;
        z.sn = QByteArray::number(sn);
    } else {
        z.sn = grupa.join(QLatin1Char(',')).toLatin1();
    }
    return z;
}

TWynikParametrow ZapiszParametry(std::int32_t sn, std::int32_t ksy27, std::int32_t ksy26,
                                 const TUstawKSYS &ustaw, const std::function<void()> &poKSY27)
{
    TWynikParametrow w;
    // Without a sending function the status reported is 0.
    if (!ustaw) {
        w.blad = QStringLiteral("Wystąpił problem z zapisem: 0");
        return w;
    }
    const QByteArray snTekst = QByteArray::number(sn);
    const int s27 = ustaw(snTekst, 27, ksy27);
    if (s27 != 200) {
        w.blad = QStringLiteral("Wystąpił problem z zapisem: ") + QString::number(s27);
        return w;
    }
    // Called before KSY26 is sent, because KSY27 is already stored by then; it therefore also runs
    // when KSY26 fails and zapisano stays false.
    if (poKSY27)
        poKSY27();
    const int s26 = ustaw(snTekst, 26, ksy26);
    if (s26 != 200) {
        w.blad = QStringLiteral("Wystąpił problem z zapisem2: ") + QString::number(s26);
        return w;
    }
    w.zapisano = true;
    return w;
}

QByteArrayList LinieZapisuZakresow(QByteArrayView sn, const TZakresyTermometrow &zakresy)
{
    QByteArrayList linie{QByteArrayLiteral("<ROZKAZ>ZakresyTermometrowPojazdu</ROZKAZ>"),
                         "<SN>" + sn.toByteArray() + "</SN>"};
    for (int n = 1; n <= 6; ++n)
        for (const char *koniec : {"MIN", "MAX"}) {
            const QByteArray tag = "T" + QByteArray::number(n) + koniec;
            // The second letter tells "MAX" from "MIN". T3MAX is at (3 - 1) × 2 + 1 = 5, which
            // matches the order of TZakresyTermometrow.
            const std::size_t i = std::size_t((n - 1) * 2 + (koniec[1] == 'A' ? 1 : 0));
            linie.push_back("<" + tag + ">" + QByteArray::number(zakresy[i]) + "</" + tag + ">");
        }
    return linie;
}

bool ZakresyDoWyslania(const TZakresyTermometrow &odczytane, const TZakresyTermometrow &wpisane,
                       bool grupowo)
{
    return grupowo || odczytane != wpisane;
}

TUstawieniaPojazdu UstawieniaZOdpowiedzi(QByteArrayView odpowiedz)
{
    TUstawieniaPojazdu u;
    const auto liczba = [&](QByteArrayView tag) {
        QByteArray v;
        if (!ObslXML::WartoscZnacznika(odpowiedz, tag, v))
            return 0;
        bool ok = false;
        // Only a whole number is accepted, so "90.5" gives 0, which callers cannot tell from a
        // missing tag.
        const int x = v.trimmed().toInt(&ok);
        return ok ? x : 0;
    };
    u.limity.maxV = liczba("MAXV");
    u.limity.maxRPM = liczba("MAXRPM");
    u.limity.maxTemp = liczba("MAXTEMP");
    u.limity.minTemp = liczba("MINTEMP");
    u.limity.rpmJalowe = liczba("RPMJAL");
    u.limity.rpmNiskie = liczba("RPML");
    u.limity.rpmWysokie = liczba("RPMH");
    u.ks21 = liczba("KS21");
    return u;
}

int ZapiszLimityGrupowo(const std::vector<std::int32_t> &sny, const TLimityUstawien &limity,
                        const TZapiszUstawienia &zapisz)
{
    QByteArrayList lista;
    // SNs of 0 or below are dropped; repeats are kept. If none remain, nothing is sent.
    for (const std::int32_t sn : sny)
        if (sn > 0)
            lista.push_back(QByteArray::number(sn));
    if (lista.isEmpty() || !zapisz)
        return 0;
    // The 0 is only a placeholder for KS21, since the last argument tells the save to leave it
    // out.
    return zapisz(lista.join(','), limity, 0, true);
}

} // namespace velmo::flota
