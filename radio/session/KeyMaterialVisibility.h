#pragma once
// The SCK key material (6001[0..31][1..4]) is shown only for a radio whose read of 6001
// answers: a radio without key material must neither show nor be sent any.

class CustomisationStore;

void SetKeyMaterialVisible(CustomisationStore& store, bool visible);
