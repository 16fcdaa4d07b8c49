#include "reporting/ui/editors/EdycjaObszarowPlikiOkno.h"

#include "reporting/ui/editors/ObszaryImportCSV.h"
#include "server/ui/TestMemo.h"

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

namespace velmo {

namespace {
std::function<void(TOTestMemo &)> &pokazMemo()
{
    static std::function<void(TOTestMemo &)> f;
    return f;
}
std::function<void(TOObszaryImportCSV &)> &pokazImportu()
{
    static std::function<void(TOObszaryImportCSV &)> f;
    return f;
}
} // namespace

void ustawPokazMemo(std::function<void(TOTestMemo &)> pokaz)
{
    pokazMemo() = std::move(pokaz);
}

void ustawPokazImportuCSV(std::function<void(TOObszaryImportCSV &)> pokaz)
{
    pokazImportu() = std::move(pokaz);
}

void pokazListingObszarow(QWidget *rodzic, const QStringList &linie)
{
    // the memo is made at start with the other windows; one made here goes with the showing
    std::unique_ptr<TOTestMemo> wlasne;
    TOTestMemo *memo = OTestMemo;
    if (!memo) {
        wlasne = std::make_unique<TOTestMemo>(rodzic);
        memo = wlasne.get();
    }
    memo->Memo1->clear();
    memo->Memo1->setPlainText(linie.join(u'\n'));
    if (pokazMemo()) {
        pokazMemo()(*memo);
        return;
    }
    // a window of its own shown modally: the editor waits until it is closed
    const Qt::WindowModality byla = memo->windowModality();
    memo->setWindowModality(Qt::ApplicationModal);
    memo->show();
    memo->raise();
    QEventLoop petla;
    QPointer<TOTestMemo> p(memo);
    while (p && p->isVisible())
        petla.processEvents(QEventLoop::WaitForMoreEvents);
    if (p)
        p->setWindowModality(byla);
}

void pokazImportObszarowCSV(QWidget *rodzic, const QString &folder)
{
    TOObszaryImportCSV okno(rodzic, folder);
    if (pokazImportu())
        pokazImportu()(okno);
    else
        okno.exec();
}

} // namespace velmo
