/*
 * Lets the user choose the vehicles passed to an integration and writes the choice to the server.
 * Showing the dialog reads the current set into Logika, which holds the state; the list box is
 * only refilled from it after a load or a pick. The pick goes through the replaceable hook
 * WybierzPojazdy. Nothing is written until "Zapisz", and the dialog closes as accepted only when
 * that write succeeds.
 */
#include "fleet/ui/DaniaSetSN.h"

#include "platform/UiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TODaniaSetSN::TODaniaSetSN(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ODaniaSetSN"));
    setWindowTitle(QStringLiteral("Ustal pojazdy dla Danii"));
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        return velmo::wybierzPojazdyWspolne(obecne);
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(new QLabel(QStringLiteral("Pojazdy przekazywane do integracji:"), this));
    lbPojazdy = new QListWidget(this);
    lbPojazdy->setObjectName(QStringLiteral("lbPojazdy"));
    l->addWidget(lbPojazdy, 1);
    auto *b = new QHBoxLayout;
    bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    bZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    bZapisz->setDefault(true);
    b->addWidget(bWybierz);
    b->addStretch(1);
    b->addWidget(bZapisz);
    l->addLayout(b);
    resize(360, 400);
    connect(bWybierz, &QPushButton::clicked, this, &TODaniaSetSN::bWybierzClick);
    connect(bZapisz, &QPushButton::clicked, this, &TODaniaSetSN::bZapiszClick);
}

void TODaniaSetSN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Reloading then would replace a choice not yet saved.
    if (!event->spontaneous())
        FormShow();
}

void TODaniaSetSN::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Logika.Wczytaj();
    QApplication::restoreOverrideCursor();
    wypelnijListe();
}

void TODaniaSetSN::wypelnijListe()
{
    lbPojazdy->clear();
    lbPojazdy->addItems(Logika.PozycjeListy());
}

void TODaniaSetSN::bWybierzClick()
{
    // With an empty hook the logic gets std::nullopt, the same value a picker can return for no
    // answer.
    Logika.UstawWybor(WybierzPojazdy ? WybierzPojazdy(Logika.Pojazdy()) : std::nullopt);
    wypelnijListe();
}

void TODaniaSetSN::bZapiszClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Logika.Zapisz();
    // The cursor is restored before the result is examined, so the message box does not appear
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        velmo::ui().showMessage(QStringLiteral("Wystąpił problem z zapisem na serwer"),
                                QStringLiteral("Uwaga"));
        // The dialog stays open with Logika untouched by this branch, so the user can press
        // "Zapisz" again.
        return;
    }
    accept();
}

namespace velmo {

void registerDanishVehiclesWindow()
{
    registerCommandWindow(QStringLiteral("TODaniaSetSN"),
                          [](QWidget *owner) -> QWidget * { return new TODaniaSetSN(owner); });
}

} // namespace velmo
