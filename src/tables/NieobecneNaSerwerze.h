#pragma once

// The imports that keep what the server no longer holds: before the import each record of the
// import's range that carries a server identifier is marked absent (BrakNaSerwerze 1), the import
// clears the mark of every record the server sends, and what is still marked afterwards becomes a
// local record with a new negative identifier, so that its contents stay and it can be sent again.
namespace velmo {

template<class Table>
bool przenumerujNieobecne(Table &table)
{
    bool any = false;
    for (int i = 0; i < table.LiczbaRekordow(); ++i) {
        auto *r = table.Rekord(i);
        if (r->BrakNaSerwerze == 0)
            continue;
        r->BrakNaSerwerze = 0;
        r->XID = table.NowyIdLokalny();
        any = true;
    }
    return any;
}

} // namespace velmo
