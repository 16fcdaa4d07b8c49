/*
 * Keeps the user's choice of fixed places in memory and in a settings file, and hands out one
 * shared instance through a plain pointer it does not own. Loading fills the choice, showing
 * compares it with the current place names, and confirming replaces and saves it.
 */
#include "maps/ObszaryStaleOpcje.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QSaveFile>

namespace {
TObszaryStaleOpcjeDane *g_dane = nullptr;
}

TObszaryStaleOpcjeDane *obszaryStaleOpcje()
{
    return g_dane;
}

void ustawObszaryStaleOpcje(TObszaryStaleOpcjeDane *dane)
{
    g_dane = dane;
}

namespace PlikiNazw {

bool Czytaj(const QString &plik, QStringList &nazwy)
{
    if (!velmo::czytajLinieCp1250(plik, nazwy))
        return false;
    nazwy.removeAll(QString());
    return true;
}

bool Zapisz(const QString &plik, const QStringList &nazwy)
{
    return velmo::zapiszLinieCp1250(plik, nazwy);
}

} // namespace PlikiNazw

QString TObszaryStaleOpcjeDane::Plik()
{
    return velmo::programFolder() + QStringLiteral("ObszaryStaleWysw.cfg");
}

void TObszaryStaleOpcjeDane::Wczytaj()
{
    QStringList nazwy;
    if (PlikiNazw::Czytaj(Plik(), nazwy))
        m_wybrane = nazwy;
    else
        m_wybrane.reset();
}

std::vector<TObszaryStaleOpcjeDane::Pozycja> TObszaryStaleOpcjeDane::Pokaz()
{
    m_potwierdzony = false;
    QStringList nazwy;
    TOObsl_Obszary tymczasowy;
    tymczasowy.NazwyObszarowStalych(nazwy);
    std::vector<Pozycja> lista;
    // Names in the choice that no longer exist as places are not listed, so the next confirmation
    // drops them. Upper and lower case are treated alike.
    for (const QString &n : nazwy)
        lista.push_back({n, !m_wybrane || m_wybrane->contains(n, Qt::CaseInsensitive)});
    return lista;
}

bool TObszaryStaleOpcjeDane::Zatwierdz(const QStringList &zaznaczone)
{
    // Set before the write, so the choice holds even if saving fails.
    m_wybrane = zaznaczone;
    m_potwierdzony = true;
    if (PlikiNazw::Zapisz(Plik(), zaznaczone))
        return true;
    velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku %1. Wybór obowiązuje do "
                                           "zamknięcia programu.")
                                    .arg(Plik()),
                            QStringLiteral("Błąd"));
    return false;
}
