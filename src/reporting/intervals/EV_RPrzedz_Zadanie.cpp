/*
 * Checks the choices made for an interval report and turns them into the request handed to the
 * event queue. SprawdzZadanie gives the text of the first check that fails. ZbudujZadanie repeats
 * none of the checks, so an empty choice still yields a request, with "0" or an empty list as its
 * vehicles.
 */
#include "reporting/intervals/EV_RPrzedz_Zadanie.h"

#include "core/RoboczeKomunikaty.h"

namespace EV_RPrzedz {

namespace {

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

} // namespace

QString SprawdzZadanie(bool jedenPojazd, std::int32_t idPojazdu, std::size_t liczbaWybranych,
                       TDateTime od, TDateTime doKonca)
{
    if (jedenPojazd && idPojazdu < 0)
        return t("Proszę wybrać pojazd");
    if (!jedenPojazd && liczbaWybranych == 0)
        return t("Proszę wybrać pojazdy");
    if (velmo::dayNumber(doKonca) < velmo::dayNumber(od))
        return t("Niepoprawny zakres dat");
    return {};
}

EV_RaportOgolny::TZadanie ZbudujZadanie(bool jedenPojazd, const std::vector<std::int32_t> &sns,
                                        TDateTime od, TDateTime doKonca, bool przelicz,
                                        bool nieprzeliczajOstatniejDoby)
{
    EV_RaportOgolny::TZadanie z;
    if (jedenPojazd) {
        z.Pojazdy = QByteArray::number(sns.empty() ? 0 : sns.front());
    } else {
        QByteArrayList lista;
        for (std::int32_t sn : sns)
            if (sn > 0)
                lista.append(QByteArray::number(sn));
        z.Pojazdy = lista.join(',');
    }
    // The range is widened at the start only: with both dates on day 45000 the request runs from
    // 44998 to 45000.
    z.DzienOd = static_cast<std::int32_t>(velmo::dayNumber(od) - 2);
    z.DzienDo = static_cast<std::int32_t>(velmo::dayNumber(doKonca));
    z.PoczatekOkresu = 0;
    z.KoniecOkresu = 0;
    z.Tryb = nieprzeliczajOstatniejDoby ? 1 : 3;
    z.Przelicz = przelicz;
    z.Opis = t("Przedziały");
    z.Kolejka = jedenPojazd ? 2 : 1;
    return z;
}

} // namespace EV_RPrzedz
