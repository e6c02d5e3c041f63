// The hook through which an element's List shows its properties to the user.
#pragma once

class Element;

// The shell installs its listing here at start-up; until then List shows nothing and the walk
// goes on. A lister answers 0 when the user cancelled, ending the walk.
using ElementLister = int (*)(const Element& element);
void SetElementLister(ElementLister lister);
