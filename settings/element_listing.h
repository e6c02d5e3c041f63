// Edit > List: one box per element with its properties in the program's exact texts.
#pragma once

class Element;

// Shows the element's listing (OK and Cancel, no icon, the kind's caption); 0 when the user
// pressed Cancel. An element of a kind without a listing shows nothing and answers 1.
int ListElement(const Element& element);

// Makes ListElement the List of every element (start-up).
void InstallElementListing();
