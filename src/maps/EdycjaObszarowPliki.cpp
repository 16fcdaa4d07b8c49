/*
 * Connects the area editor's file commands to the reading and writing in PlikObszarow. The
 * commands reach the area table through the model held by the logic object and do nothing without
 * a table. The area-file commands first apply the pending edit, so the table passed on holds what
 * the controls show. Import goes furthest: it changes the table, saves it, reloads the shared one
 * and closes the editor.
 */
#include "maps/EdycjaObszarowPliki.h"

#include "core/DateTime.h"
#include "core/Zajetosc.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowLogika.h"
#include "maps/PlikObszarow.h"
#include "platform/UiServices.h"

#include <QLoggingCategory>

using namespace velmo;

namespace {

Q_LOGGING_CATEGORY(lcPlikiObszarow, "velmo.maps.obszary.pliki")

const QString kUwaga = QStringLiteral("Uwaga");

// Logs and shows the same failure. `tekst` must end with a space because the path is joined
// straight to it; a non-empty reason goes on a line of its own.
void bladPliku(const QString &tekst, const QString &sciezka, const QString &blad)
{
    qCWarning(lcPlikiObszarow) << tekst << sciezka << blad;
    ui().showMessage(tekst + sciezka + (blad.isEmpty() ? QString() : u"\n" + blad), kUwaga);
}

} // namespace

bool TEdycjaObszarowPliki::Button2Click()
{
    TOEdycjaObszarow &model = m_logika.Model();
    if (!model.TabelaObszarow)
        return false;
    // Applied before the file is chosen, so cancelling the choice still leaves the edit applied.
    m_logika.Zastosuj();
    const QString plik = ui().chooseSaveFile(QStringLiteral("Eksport obszarów"),
                                             QStringLiteral("Plik obszarow (*.oex)"),
                                             QStringLiteral("oex"));
    if (plik.isEmpty())
        return false;
    QString blad;
    if (!PlikObszarow::ZapiszPlik(plik, *model.TabelaObszarow, &blad)) {
        bladPliku(QStringLiteral("Nie udało się zapisać pliku "), plik, blad);
        return false;
    }
    return true;
}

bool TEdycjaObszarowPliki::Button4Click()
{
    TOEdycjaObszarow &model = m_logika.Model();
    // the bar handles events at every area: a second press meanwhile must not start another
    static bool zajety = false;
    // The flag is static, so it is shared by every editor object, and the guard lives until the
    // return: the file choice, the progress bar and the closing all fall under it.
    const Zajetosc zajetosc(zajety);
    if (!model.TabelaObszarow || !zajetosc.wolny)
        return false;
    m_logika.Zastosuj();
    const QString plik = ui().chooseOpenFile(QStringLiteral("Import obszarów"),
                                             QStringLiteral("Plik obszarow (*.oex)"));
    if (plik.isEmpty())
        return false;
    // the whole file is read before anything is added: a file that cannot be read leaves the
    // table as it was
    QString blad;
    std::optional<std::vector<TRekObszary>> wczytane = PlikObszarow::CzytajPlik(plik, &blad);
    if (!wczytane) {
        bladPliku(QStringLiteral("Nie udało się odczytać pliku "), plik, blad);
        return false;
    }
    // The bar's length is taken here because the next call moves the records away.
    ui().progressShow(QStringLiteral("Trwa import..."), int(wczytane->size()));
    PlikObszarow::DodajDoTabeli(*model.TabelaObszarow, std::move(*wczytane),
                                [] { ui().progressStep(1); });
    ui().progressHide();
    // a table that did not reach its file is told by the save; "Import zakończony" would then
    // report a failure as success
    const bool zapisano = model.Zapisz();
    if (zapisano)
        ui().showMessage(QStringLiteral("Import zakończony"), kUwaga, MessageKind::Information);
    model.CzasZmianyObszarow = now();
    // Comes after the save and runs whatever its result; only the message and the returned value
    // depend on `zapisano`.
    model.PrzeladujWspolna();
    // The hook is optional, and calling an empty std::function would throw.
    if (m_logika.ZamknijOkno)
        m_logika.ZamknijOkno();
    return zapisano;
}

bool TEdycjaObszarowPliki::Button9Click()
{
    TOEdycjaObszarow &model = m_logika.Model();
    if (!model.TabelaObszarow)
        return false;
    const QString plik = ui().chooseSaveFile(QStringLiteral("Eksport CSV"),
                                             QStringLiteral("Plik CSV (*.csv)"),
                                             QStringLiteral("csv"));
    if (plik.isEmpty())
        return false;
    QString blad;
    if (!PlikObszarow::ZapiszCSV(plik, *model.TabelaObszarow, &blad)) {
        bladPliku(QStringLiteral("Nie udało się zapisać pliku "), plik, blad);
        return false;
    }
    return true;
}

QStringList TEdycjaObszarowPliki::Listing() const
{
    const TOEdycjaObszarow &model = const_cast<TEdycjaObszarowLogika &>(m_logika).Model();
    return model.TabelaObszarow ? PlikObszarow::Listing(*model.TabelaObszarow) : QStringList();
}
