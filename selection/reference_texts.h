#pragma once
// The reference texts behind the criteria, shown by "Справка".

#include <QString>

#include <cstdint>

namespace selection {

// The goal line's text while no goal is chosen.
QString prompt();

// The reference texts, one for each family of criteria.
QString spravkaBritanskogoMvd();
QString spravkaGuvo();
QString spravkaDzhonsona();
QString spravkaEkrana();

// The reference text of a criterion code, or an empty text for no criterion.
QString spravkaDlyaKoda(std::int16_t kod);

} // namespace selection
