#include "planning/NW_ZapisZlecenia.h"

#include "orders/NW_Zlecenia.h"

TZapisZlecenia::TZapisZlecenia(TNW_Commision &zlecenie, TMagazynZlecen &magazyn,
                               TCommDraftList &niewyslane, int &indeksNiewyslanego,
                               QString folderTemp, Komunikat komunikat)
    : m_zlecenie(zlecenie)
    , m_magazyn(magazyn)
    , m_niewyslane(niewyslane)
    , m_indeksNiewyslanego(indeksNiewyslanego)
    , m_folderTemp(std::move(folderTemp))
    , m_komunikat(std::move(komunikat))
{}

TDateTime TZapisZlecenia::Teraz() const
{
    return m_zegar ? m_zegar() : velmo::now();
}

bool TZapisZlecenia::ZapiszZlecenie()
{
    return false;
}

bool TZapisZlecenia::ZapiszPodglad()
{
    return false;
}

bool TZapisZlecenia::UstawDzienIZapisz()
{
    return false;
}

void TZapisZlecenia::ZmienPojazdWPlikach(std::int32_t, std::int32_t) {}

bool TZapisZlecenia::Zapisz()
{
    return false;
}

bool TZapisZlecenia::ZapiszSzablonZlecenia(const QString &)
{
    return false;
}

bool TZapisZlecenia::WczytajSzablonZlecenia(const QString &)
{
    return false;
}

QString TZapisZlecenia::FolderSzablonow(const QString &folderEdycji)
{
    return folderEdycji + QStringLiteral("/szablony_zlec");
}

std::optional<std::int32_t> TZapisZlecenia::NumerZNazwy(const QByteArray &)
{
    return std::nullopt;
}

QString TZapisZlecenia::PlikIni() const
{
    return m_folderTemp + QStringLiteral("/zlec.ini");
}

QString TZapisZlecenia::PlikPodgladu() const
{
    return m_folderTemp + QStringLiteral("/zlec_podglad.xml");
}
