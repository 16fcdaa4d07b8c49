#include "maps/ObszaryStaleOpcje.h"

#include "core/Cp1250.h"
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
    nazwy.clear();
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    for (QByteArray l : dane.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            nazwy.append(velmo::fromCp1250(l));
    }
    return true;
}

bool Zapisz(const QString &plik, const QStringList &nazwy)
{
    QByteArray dane;
    for (const QString &n : nazwy)
        dane += velmo::toCp1250(n) + "\r\n";
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(dane) != dane.size())
        return false;
    return f.commit();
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
    for (const QString &n : nazwy)
        lista.push_back({n, !m_wybrane || m_wybrane->contains(n, Qt::CaseInsensitive)});
    return lista;
}

bool TObszaryStaleOpcjeDane::Zatwierdz(const QStringList &zaznaczone)
{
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
