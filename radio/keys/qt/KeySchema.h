#pragma once
// The statements that create the key-material database, from the installation data's SSCK.sql
// (built into the program, so that a missing database can be made wherever it is needed).

namespace ssck {

const char* KeyDatabaseSchema();

}  // namespace ssck
