#pragma once
// The program's tabs: each tab folder registers its page or container here.

class CTabRegistry;

const CTabRegistry& ProgramTabs();
