/*
 * Connects the server logic to its Qt windows, so that the logic calls interfaces and factories
 * instead of widgets. One overload hands the template object an adapter that runs the modal
 * dialogs; the other hands the login a factory for its port window.
 */
#include "server/ui/OknaSerwera.h"

#include "core/StartupSequence.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/ui/AdresySerwerowOkno.h"
#include "server/ui/DX_InitWielodostep.h"
#include "server/ui/WyborSzablonuAS.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace velmo {

namespace {

QWidget *mainWindow()
{
    // Null when there is no startup sequence or the object is not a widget; the dialogs then open
    // without a parent.
    if (StartupSequence *s = StartupSequence::instance())
        return qobject_cast<QWidget *>(s->objectAt(StartupSequence::kMainWindow));
    return nullptr;
}

class QtOknaAdresowSerwerow : public QObject, public TOknaAdresowSerwerow
{
public:
    explicit QtOknaAdresowSerwerow(TOAdresySerwerow &adresy)
        : QObject(&adresy)
        , m_adresy(adresy)
    {}

    bool WybierzSzablon(const QStringList &nazwy, QString &nazwa, bool &nieWybierajWiecej) override
    {
        TOWyborSzablonuAS w(mainWindow());
        w.UstawNazwy(nazwy);
        w.Edit1->setText(nazwa);
        w.CheckBox1->setChecked(false);
        w.exec();
        // Both outputs are written even when the choice was not accepted, so the caller must go by
        // the returned flag.
        nazwa = w.Edit1->text();
        nieWybierajWiecej = w.CheckBox1->isChecked();
        return w.Zaakceptowano;
    }

    void PokazDialog() override
    {
        TOAdresySerwerowOkno d(m_adresy, mainWindow());
        d.exec();
    }

private:
    TOAdresySerwerow &m_adresy;
};

} // namespace

void installServerWindows(TOAdresySerwerow &adresy)
{
    adresy.UstawOkna(new QtOknaAdresowSerwerow(adresy)); // a child of the object: freed with it
}

void installServerWindows(TODostepXML &dostep)
{
    dostep.UstawOknoRotacji([] { return std::make_unique<TODX_InitWielodostep>(); });
}

} // namespace velmo
