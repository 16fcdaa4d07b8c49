#pragma once

#include <QString>
#include <QStringList>

class TEdycjaObszarowLogika;

// The area editor's file commands: "Eksport" and "Import" of the area file, "Eksport CSV" and
// the developer listing of the Z key. File names are asked and failures told through the
// user-interface service; a file that cannot be created, read or written changes nothing.
class TEdycjaObszarowPliki
{
public:
    explicit TEdycjaObszarowPliki(TEdycjaObszarowLogika &logika)
        : m_logika(logika)
    {}

    // "Eksport": the pending change applied, the area file written. True when it was written.
    bool Button2Click();
    // "Import": the pending change applied, the file read to its end, its new areas added with
    // the bar, the table saved, the shared table reloaded and the editor closed. True when the
    // import was done and saved (also when it added nothing).
    bool Button4Click();
    // "Eksport CSV": written without applying first. True when written.
    bool Button9Click();
    // The lines of the listing shown in the developer memo.
    QStringList Listing() const;

private:
    TEdycjaObszarowLogika &m_logika;
};
