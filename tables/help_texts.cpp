// Help texts of the keys, followed by the did-you-know tips. The first line of
// each help text names its key; entries are grouped so that a key family can
// index its own run by argument or state.
#include "tables/help_texts.h"

namespace {
// Fills the slots that have no help text, so every slot holds an empty string rather than a null
// pointer. Slots 309..311 hold "Help:" instead and are not empty.
constexpr const char* kNoText = "";
}  // namespace

// A slot's position is its index, and key families reach their entries by offset from the start of
// their run. Inserting or removing an entry shifts every later index and every tip. For example,
// the copy run 47..53 and the delete run 55..61 follow the same order: scene, chase, snap,
// library, group, effect, step. So effect copy is 52 and effect delete is 60. Adjacent literals
// are joined into one string, and "\n" breaks the lines.
const char* const HelpTexts[kHelpTextCount + kTipCount] = {
    /*   0 */ "Help:press key for help:",
    /*   1 */ "Help:No help exists for this key in current system state",
    /*   2 */ "Help:Key is not valid in current system state",
    /*   3 */ "Help:EDIT\n"
              "Enter the Editor to program fixtures.\n"
              "Select fixtures, set their parameters\n"
              "with the wheels, then STORE.",
    /*   4 */ "Help:Exit (and clear) Editor content\n"
              "Leaves the Editor; with Clear Editor\n"
              "set its content is cleared.",
    /*   5 */ "Help:BACK\n"
              "Return to the previous screen.",
    /*   6 */ "Help:SETUP\n"
              "Enter the setup menu: patch, shows,\n"
              "system options and tools.",
    /*   7 */ "Help:Exit the menu\n"
              "and return to the previous screen.",
    /*   8 */ "Help:B.O.\n"
              "Blackout: all output goes to zero\n"
              "while it is on. Press again to\n"
              "restore.",
    /*   9 */ "Help:BLIND\n"
              "Edit in the blind bank: changes are\n"
              "not seen on stage until stored.",
    /*  10 */ "Help:TEXT\n"
              "Type a name for the current object\n"
              "with the U-keys and wheel 1.",
    /*  11 */ "Help:Fade out all Playbacks.\n"
              "Every running playback fades to zero\n"
              "in its fade-out time.",
    /*  12 */ "Help:ALL OFF\n"
              "Turn off all Playbacks at once.",
    /*  13 */ "Help:CHANNEL\n"
              "Select the Channels fixture set\n"
              "(dimmers) for editing.",
    /*  14 */ "Help:SPOT\n"
              "Select the Spots fixture set\n"
              "(moving lights) for editing.",
    /*  15 */ "Help:EXTRA\n"
              "Select the Extra fixture set\n"
              "(scrollers and other devices).",
    /*  16 */ "Help:CUT ALL OFF\n"
              "Cut all Playbacks off at once,\n"
              "without a fade.",
    /*  17 */ "Help:Select Parameters bank to be\n"
              "controlled by the wheels:\n"
              "Focus, Colour or Beam.",
    /*  18 */ "Help:Page parameters bank on wheels\n"
              "Shows the next page of the bank's\n"
              "parameters on the wheels.",
    /*  19 */ "Help:Lock Trackball X/Y\n"
              "Locks one trackball axis so that\n"
              "only the other one moves.",
    /*  20 */ "Help: PAGE UP / PAGE DOWN\n"
              "Step through the pages of the list\n"
              "shown on the screen.",
    /*  21 */ "Help:ALL IF ACTIVE\n"
              "When storing, include every parameter\n"
              "of a fixture when one of them is\n"
              "active.",
    /*  22 */ "Help:When storing, replace existing\n"
              "object content instead of merging\n"
              "into it.",
    /*  23 */ "Help:INCLUDE ALL STAGE\n"
              "When storing, include every value\n"
              "live on stage, not only the Editor's.",
    /*  24 */ "Help:+BASE\n"
              "When storing, include the base\n"
              "(home) values of the fixtures.",
    /*  25 */ "Help: BY FIXTURE\n"
              "When storing, store whole fixtures\n"
              "rather than single parameters.",
    /*  26 */ "Help:RATE\n"
              "Set the rate of the selected\n"
              "Playbacks with the wheel.",
    /*  27 */ "Help:SUBM\n"
              "Submaster: set the level of the\n"
              "selected Playbacks with the wheel.",
    /*  28 */ "Help:Control all playbacks\n"
              "The next command acts on every\n"
              "Playback.",
    /*  29 */ kNoText,
    /*  30 */ "Help: SCENE\n"
              "Select a scene: SCENE, number.\n"
              "Example: SCENE 5 ENTER.",
    /*  31 */ "Help: CHASE\n"
              "Select a chase: CHASE, number.\n"
              "Example: CHASE 3 ENTER.",
    /*  32 */ "Help: SNAP\n"
              "Select a snap: SNAP, number.\n"
              "SNAP twice sets pending snap mode.",
    /*  33 */ "Help: LIB\n"
              "Select a library: LIB, number.",
    /*  34 */ "Help:GROUP\n"
              "Select a group of fixtures:\n"
              "GROUP, number.",
    /*  35 */ "Help:EFFECT\n"
              "Select or build an effect:\n"
              "EFFECT, number.",
    /*  36 */ "Help:SRTOR:\n"
              "Store the Editor into an object.\n"
              "Example: STORE SCENE 5 ENTER.",
    /*  37 */ "Help:Store object and select next\n"
              "(STORE+): stores and goes on with\n"
              "the next number.",
    /*  38 */ "Help:Store object and select previous\n"
              "Stores and goes on with the\n"
              "previous number.",
    /*  39 */ "Help:Capture stage state into object\n"
              "Stores what is live on stage.",
    /*  40 */ "Help:Set data automatically and store\n"
              "Fills in the object's data and\n"
              "stores it.",
    /*  41 */ "Help:UPDATE SNAP\n"
              "Store the playbacks' current state\n"
              "into the current snap.",
    /*  42 */ "Help:UPDATE\n"
              "Update the object with the changes\n"
              "made in the Editor.",
    /*  43 */ "Help: COPY\n"
              "Copy an object to another number.\n"
              "Example: COPY SCENE 1 @ 5 ENTER.",
    /*  44 */ "Help:Exchange object with another\n"
              "The two objects swap numbers.",
    /*  45 */ "Help:Move (rename) object\n"
              "Gives the object a new number.",
    /*  46 */ kNoText,
    /*  47 */ "Help:Select scene to copy from (source\n"
              "scene), then the target number.",
    /*  48 */ "Help:Select chase to copy from (source\n"
              "chase), then the target number.",
    /*  49 */ "Help:Select snap to copy from (source\n"
              "snap), then the target number.",
    /*  50 */ "Help:Select library to copy from\n"
              "(source library), then the target.",
    /*  51 */ "Help:Select group to copy from (source\n"
              "group), then the target number.",
    /*  52 */ "Help:Select effect to copy from (source\n"
              "effect), then the target number.",
    /*  53 */ "Help:Select chase step to copy from\n"
              "(source step), then the target step.",
    /*  54 */ "Help: DELETE\n"
              "Delete an object.\n"
              "Example: DELETE SCENE 5 ENTER.",
    /*  55 */ "Help:DELETE, SCENE #,  ENTER or OK ;\n"
              "deletes the scene.",
    /*  56 */ "Help:DELETE, CHASE #,  ENTER or OK ;\n"
              "deletes the chase.",
    /*  57 */ "Help:DELETE, SNAP #,  ENTER or OK ;\n"
              "deletes the snap.",
    /*  58 */ "Help:DELETE, LIBRARY #,  ENTER or OK ;\n"
              "deletes the library.",
    /*  59 */ "Help:DELETE, GROUP #,  ENTER or OK ;\n"
              "deletes the group.",
    /*  60 */ "Help:DELETE, EFFECT #,  ENTER or OK ;\n"
              "deletes the effect.",
    /*  61 */ "Help:DELETE, STEP #,  ENTER or OK ;\n"
              "deletes the chase step.",
    /*  62 */ "Help:Clear Playback assignment\n"
              "The playback becomes empty.",
    /*  63 */ "Help:DELETE, QLIST #,  ENTER or OK ;\n"
              "deletes the Qlist and its cues.",
    /*  64 */ "Help:DELETE, QLIST #,  CUE #, ENTER or\n"
              "OK ; deletes the cue.",
    /*  65 */ "Help:Select Key\n"
              "Choose the object shown on a U-key.",
    /*  66 */ "Help:Edit playback's assignment\n"
              "Opens the properties of the object\n"
              "on the playback.",
    /*  67 */ "Help:Change U-keys to Playback mode\n"
              "The U-keys then flash or select\n"
              "playbacks.",
    /*  68 */ "Help:PLAYBACK\n"
              "Select a playback: PLAYBACK, number.",
    /*  69 */ "Help:Select object number\n"
              "Type the number on the keypad.",
    /*  70 */ "Help:Select previous object\n"
              "Steps the object number down by one.",
    /*  71 */ "Help:Select next object\n"
              "Steps the object number up by one.",
    /*  72 */ "Help:Freeze all Playbacks & insert\n"
              "a new snap.",
    /*  73 */ "Help:Freeze all Playbacks, clear Editor\n"
              "and start a new look.",
    /*  74 */ "Help:TIME\n"
              "Set the fade times of the object:\n"
              "TIME, time, ENTER.",
    /*  75 */ "Help:Select a library category.\n"
              "Focus, Colour or Beam.",
    /*  76 */ "Help: # of LOOPS\n"
              "Set how often the chase runs.\n"
              "0 runs it endlessly.",
    /*  77 */ "Help:PATTERN\n"
              "Set the chase running pattern:\n"
              "Normal, Build, Random or Bounce.",
    /*  78 */ "Help:MANUAL\n"
              "Step the chase by hand with GO.",
    /*  79 */ "Help:Enable/disable sound-to-light\n"
              "for the chase.",
    /*  80 */ "Help:<-->\n"
              "Switch the running direction of\n"
              "the chase.",
    /*  81 */ "Help:REWIND WHEN OFF\n"
              "The chase starts again from its\n"
              "first step when its playback is off.",
    /*  82 */ "Help:Goto advanced Chase properties\n"
              "loops, pattern and timing.",
    /*  83 */ "Help: STEP\n"
              "Select a chase step: STEP, number.",
    /*  84 */ "Help:Set chase fade times using the\n"
              "wheels.",
    /*  85 */ "Help:restart chase preview\n"
              "The previewed chase starts again\n"
              "from its first step.",
    /*  86 */ "Help:Set Playback assignment's timing\n"
              "fade in and fade out times.",
    /*  87 */ "Help:Edit Scene assigned to Playback\n"
              "Loads the scene into the Editor.",
    /*  88 */ "Help:Edit Chase assigned to playback\n"
              "Loads the chase into the Editor.",
    /*  89 */ "Help:Clear assignment from Playback\n"
              "The playback becomes empty.",
    /*  90 */ "Help:Store changes into current Snap\n"
              "The playbacks' state is written into\n"
              "the snap.",
    /*  91 */ "Help:Change Snap applying mode:\n"
              "normal, pending or merge.",
    /*  92 */ "Help:PBs OFF\n"
              "The playbacks of the snap start off.",
    /*  93 */ "Help:PBs ON\n"
              "The playbacks of the snap start on.",
    /*  94 */ "Help:Edit Playbacks in Snap\n"
              "Choose the playbacks that the snap\n"
              "holds.",
    /*  95 */ "Help:Set fade in time for snaps\n"
              "Time in which a recalled snap fades\n"
              "in.",
    /*  96 */ "Help:Set fade time for chase steps\n"
              "Time in which each step fades in.",
    /*  97 */ "Help:Select a scene and to load\n"
              "it on a playback.",
    /*  98 */ "Help:Select a CHASE and to load\n"
              "it on a playback.",
    /*  99 */ "Help:set Playback to Freeze in Snap\n"
              "The playback keeps its state when\n"
              "the snap is recalled.",
    /* 100 */ "Help:set Playback to GO in snap\n"
              "The playback starts when the snap\n"
              "is recalled.",
    /* 101 */ "Help:Select fixtures numbers using\n"
              "the keypad. Example: 1 THRU 5 ENTER.",
    /* 102 */ "Help:Select previous fixtrue\n"
              "Steps the fixture back by one.",
    /* 103 */ "Help:Select next fixture\n"
              "Steps the fixture on by one.",
    /* 104 */ "Help:Select all parameters in bank\n"
              "of the selected fixtures.",
    /* 105 */ "Help:ZERO\n"
              "Set the intensity of the selected\n"
              "fixtures to zero.",
    /* 106 */ "Help:ON\n"
              "Set the intensity of the selected\n"
              "fixtures to the ON level.",
    /* 107 */ "Help:set intensity (dimmer) to 100%\n"
              "of the selected fixtures.",
    /* 108 */ "Help:set intensity (dimmer) to last\n"
              "used level of the selected fixtures.",
    /* 109 */ "Help:Flash key\n"
              "Flashes the playback to full while\n"
              "the key is held.",
    /* 110 */ "Help:LIB\n"
              "Apply a library to the selected\n"
              "fixtures.",
    /* 111 */ "Help:Enter Effects Editor to build an\n"
              "effect on the selected fixtures.",
    /* 112 */ "Help:Include selected fixtures in store\n"
              "Only these fixtures are stored.",
    /* 113 */ "Help:Exclude selected fixtures from\n"
              "store.",
    /* 114 */ "Help:Include selected parameters in\n"
              "store.",
    /* 115 */ "Help:Exclude selected parameters from\n"
              "store.",
    /* 116 */ "Help:RELEASE\n"
              "Release fixtures from the Editor\n"
              "back to the playbacks.",
    /* 117 */ "Help:Release fixtures and/or parameters\n"
              "so that the playbacks control them\n"
              "again.",
    /* 118 */ "Help:CONTROL\n"
              "Send control commands (lamp on,\n"
              "reset) to the selected fixtures.",
    /* 119 */ "Help:Activate, turn off, or reset spots\n"
              "with the control commands of the\n"
              "fixtures.",
    /* 120 */ "Help:HOME\n"
              "Set the selected fixtures to their\n"
              "home values.",
    /* 121 */ "Help:HOME\n"
              "Home every parameter of the\n"
              "selection.",
    /* 122 */ "Help:STEP Down\n"
              "Moves the parameter to its previous\n"
              "step.",
    /* 123 */ "Help:STEP UP\n"
              "Moves the parameter to its next step.",
    /* 124 */ "Help:Change to additive parameter\n"
              "The parameter adds to the other\n"
              "playbacks' values.",
    /* 125 */ "Help:Change to replacing parameter\n"
              "The latest playback takes the\n"
              "parameter over.",
    /* 126 */ "Help:Select/Deselect Playbacks for rate\n"
              "control by the wheel.",
    /* 127 */ "Help:Select/Deselect Playbacks for\n"
              "submaster control by the wheel.",
    /* 128 */ "Help:Store timing parameters\n"
              "of the object.",
    /* 129 */ "Help:Add character to text. Use wheel1\n"
              "to choose the character.",
    /* 130 */ "Help:Backspace (Delete Character)\n"
              "Removes the last character.",
    /* 131 */ "Help:Add Space\n"
              "Adds a blank to the text.",
    /* 132 */ "Help:Store Chase number of loops\n"
              "0 runs the chase endlessly.",
    /* 133 */ "Help:Store Chase running pattern\n"
              "Normal, Build, Random or Bounce.",
    /* 134 */ kNoText,
    /* 135 */ "Help:NORMAL\n"
              "The chase runs its steps forwards.",
    /* 136 */ "Help:BUILD\n"
              "Each step adds to the ones before.",
    /* 137 */ "Help:RANDOM\n"
              "The chase runs its steps in random\n"
              "order.",
    /* 138 */ "Help:BOUNCERuns the step forwards and\n"
              "then backwards.",
    /* 139 */ "Help:GO/Freeze Playback\n"
              "Starts or freezes the playback.",
    /* 140 */ "Help:Switch direction of the scene or\n"
              "chase on the playback.",
    /* 141 */ "Help:Apply changes to all Playbacks\n"
              "The change acts on every playback.",
    /* 142 */ "Help:SELECT\n"
              "Select a playback to edit its\n"
              "properties.",
    /* 143 */ "Help:DMX PORT 2\n"
              "Shows the DMX addresses of port 2.",
    /* 144 */ "Help:PARK\n"
              "Park fixtures or DMX addresses at\n"
              "fixed levels.",
    /* 145 */ "Help:Select a Dimmer by address and not\n"
              "by fixture number.",
    /* 146 */ "Help:Release all dimmers from parked\n"
              "state.",
    /* 147 */ "Help:Park all selected fixtures or DMX\n"
              "addresses at their levels.",
    /* 148 */ "Help:Release all selected fixtures or\n"
              "DMX addresses from parking.",
    /* 149 */ "Help:Test dimmers using the +/- keys.\n"
              "Each address is lit in turn.",
    /* 150 */ "Help:Park all dimmers from a selected\n"
              "scene at the scene's levels.",
    /* 151 */ "Help: GO\n"
              "Go to the next cue of the Qlist.",
    /* 152 */ "Help: BACK\n"
              "Go back to the previous cue.",
    /* 153 */ "Help: SOLO\n"
              "Play the playback alone; the others\n"
              "fade out.",
    /* 154 */ "Help: CUE\n"
              "Select a cue: CUE, number.",
    /* 155 */ "Help:edit qlist # insert cue\n"
              "Inserts a new cue into the Qlist.",
    /* 156 */ "Help:qlist # cue\n"
              "Selects a cue of a Qlist.",
    /* 157 */ "Help:pb 11-20\n"
              "Shows the Qlist's playbacks 11 to 20.",
    /* 158 */ "Help:unload a qlist\n"
              "from the Qlist crossfader.",
    /* 159 */ "Help:Load qlist\n"
              "on the Qlist crossfader.",
    /* 160 */ "Help:goto cue #\n"
              "Jumps to the cue typed.",
    /* 161 */ "Help:link qlist\n"
              "Links the cue to another Qlist.",
    /* 162 */ "Help:link snap\n"
              "Links the cue to a snap.",
    /* 163 */ "Help:loop cue\n"
              "Loops back to a cue a number of\n"
              "times.",
    /* 164 */ "Help:link clear\n"
              "Removes the cue's link or loop.",
    /* 165 */ "Help:pb 1-10\n"
              "Shows the Qlist's playbacks 1 to 10.",
    /* 166 */ "Help:Set fade times for cues\n"
              "of the Qlist.",
    /* 167 */ "Help:Clear\n"
              "Clears the typed entry.",
    /* 168 */ "Help:TIME_IN\n"
              "Fade in time of the cue.",
    /* 169 */ "Help:TIME_OUT\n"
              "Fade out time of the cue.",
    /* 170 */ "Help:DELAY_IN\n"
              "Wait before the cue fades in.",
    /* 171 */ "Help:DELAY_OUT\n"
              "Wait before the cue fades out.",
    /* 172 */ "Help:FOLLOW\n"
              "Time after which the next cue starts\n"
              "by itself.",
    /* 173 */ "Help:SMPTE\n"
              "Time code at which the cue starts.",
    /* 174 */ "Help: VIEW\n"
              "Show the live values instead of the\n"
              "Editor's.",
    /* 175 */ "Help:teach rate\n"
              "Tap the key in time to set the rate.",
    /* 176 */ "Help:SMPTE button\n"
              "Settings of the SMPTE time code.",
    /* 177 */ "Help:SMPTE description \n"
              "The console follows an external time\n"
              "code to start cues.",
    /* 178 */ "Help:Smpte on/off\n"
              "Follows the time code or not.",
    /* 179 */ "Help:internal smpte start\n"
              "Starts the internal time code.",
    /* 180 */ "Help:internal smpte stop\n"
              "Stops the internal time code.",
    /* 181 */ "Help:teach smpte\n"
              "Takes the running time code as the\n"
              "cue's time.",
    /* 182 */ "Help:internal smpte restart\n"
              "Starts the internal time code again\n"
              "from zero.",
    /* 183 */ "Help:load MIDI defaults\n"
              "Sets the MIDI channel and offset to\n"
              "their defaults.",
    /* 184 */ "Help:MIDI on/off\n"
              "Follows MIDI input or not.",
    /* 185 */ "Help:midi wheels help\n"
              "Wheels set the MIDI channel and\n"
              "offset.",
    /* 186 */ "Help:sound to light\n"
              "Settings of the sound-to-light input.",
    /* 187 */ "Help:LAST SELECTION\n"
              "Select again the fixtures selected\n"
              "last.",
    /* 188 */ "Help:SELECT EDITOR\n"
              "Select every fixture active in the\n"
              "Editor.",
    /* 189 */ "Help:Flip help\n"
              "Flips pan and tilt of the selected\n"
              "fixtures.",
    /* 190 */ "Help:FAN\n"
              "Spread the parameter values across\n"
              "the selected fixtures.",
    /* 191 */ "Help:NEGATIVE\n"
              "Fan in the opposite direction.",
    /* 192 */ "Help:Left - Begin fan from the first\n"
              "selected fixture.",
    /* 193 */ "Help:Right - Begin fan from the last\n"
              "selected fixture.",
    /* 194 */ "Help:MIRROR\n"
              "Fan out from both ends towards the\n"
              "middle.",
    /* 195 */ "Help:Center diagonal - Fan from the\n"
              "middle fixture outwards.",
    /* 196 */ kNoText,
    /* 197 */ kNoText,
    /* 198 */ kNoText,
    /* 199 */ kNoText,
    /* 200 */ kNoText,
    /* 201 */ kNoText,
    /* 202 */ kNoText,
    /* 203 */ "Help:Select fixtures to add/remove\n"
              "from the patch.",
    /* 204 */ "Help:Switch to advanced configuration\n"
              "of the fixtures.",
    /* 205 */ "Help:Switch to configuration wizard\n"
              "which asks step by step.",
    /* 206 */ "Help:Add Channels and assign dimmers\n"
              "to them.",
    /* 207 */ "Help:NEXT/DEVICE\n"
              "Select the next device type.",
    /* 208 */ "Help:CLEAR\n"
              "Clear the patch selection.",
    /* 209 */ "Help:Create fixtures of selected device\n"
              "type.",
    /* 210 */ "Help:DELETE DEVICE\n"
              "Delete the selected device type and\n"
              "its fixtures.",
    /* 211 */ "Help:FROM DISK\n"
              "Load device types from disk.",
    /* 212 */ "Help: DIM\n"
              "Patch dimmer channels.",
    /* 213 */ "Help:EXTERNAL\n"
              "Patch the external (scroller) address\n"
              "of the fixtures.",
    /* 214 */ "Help:clear selected fixtures' DMX\n"
              "addresses.",
    /* 215 */ "Help:Select previous DMX address as\n"
              "start address.",
    /* 216 */ "Help:Select Next DMX address as\n"
              "start address.",
    /* 217 */ "Help:Set DMX addresses\n"
              "of the selected fixtures from the\n"
              "start address.",
    /* 218 */ "Help:CLEAR\n"
              "Clear the DMX address selection.",
    /* 219 */ "Help:Select show number to load using\n"
              "the keypad or the U-keys.",
    /* 220 */ "Help:Load fixtures configuration only\n"
              "(the patch).",
    /* 221 */ "Help:Load entire show\n"
              "Patch, objects and settings.",
    /* 222 */ kNoText,
    /* 223 */ "Help:Save entire show\n"
              "Patch, objects and settings.",
    /* 224 */ kNoText,
    /* 225 */ kNoText,
    /* 226 */ "Help:Select device to load\n"
              "into the device library.",
    /* 227 */ "Help:SET\n"
              "Set the dimmer properties.",
    /* 228 */ "Help:DIMMERS\n"
              "Select dimmers by address.",
    /* 229 */ "Help:Store fixture's dimmers properties\n"
              "(curve, grand master, park).",
    /* 230 */ "Help:XY PATCH\n"
              "Set the pan and tilt orientation of\n"
              "the selected fixtures.",
    /* 231 */ "Help:-X\n"
              "Invert pan.",
    /* 232 */ "Help:-Y\n"
              "Invert tilt.",
    /* 233 */ "Help:X <--> Y\n"
              "Swap pan and tilt.",
    /* 234 */ "Help:GM OFF\n"
              "The grand master does not act on the\n"
              "selected dimmers.",
    /* 235 */ "Help:GM ON\n"
              "The grand master acts on the selected\n"
              "dimmers.",
    /* 236 */ "Help:CURVE\n"
              "Choose the dimmer curve.",
    /* 237 */ "Help:DEFAULT\n"
              "Use the default dimmer curve.",
    /* 238 */ "Help:INVERTED\n"
              "Use the inverted dimmer curve.",
    /* 239 */ "Help:NonDim\n"
              "Non-dim: the dimmer switches fully\n"
              "on or off.",
    /* 240 */ "Help:PARK\n"
              "Park the selected dimmers.",
    /* 241 */ kNoText,
    /* 242 */ "Help:Set System fade time\n"
              "used where an object has no time.",
    /* 243 */ "Help:Set default Scenes/Chase-steps\n"
              "fade times.",
    /* 244 */ "Help:Select 'Home values' scene.\n"
              "HOME applies its values.",
    /* 245 */ "Help:Turn off playback when fader @ zero",
    /* 246 */ "Help:RATE\n"
              "Set the console rate with the grand\n"
              "master fader.",
    /* 247 */ "Help:Clear all objects from memory\n"
              "The patch is kept.",
    /* 248 */ "Help:Set default dimmer curve\n"
              "for new patches.",
    /* 249 */ "Help:Set default Chase pattern\n"
              "for new chases.",
    /* 250 */ "Help:Set system to automatic sequence\n"
              "mode.",
    /* 251 */ "Help:Set system to Tracking mode i.e.\n"
              "only changes are stored in cues.",
    /* 252 */ "Help:Set various system defaults\n"
              "times, curve, pattern and home scene.",
    /* 253 */ "Help:Set various system behavior options",
    /* 254 */ "Help:Enable control of Channels and\n"
              "fixtures by the faders.",
    /* 255 */ "Help:Enable Sound-to-Light on playbacks\n"
              "with the sound-to-light input.",
    /* 256 */ "Help:Network settings\n"
              "DMX over the network and Art-Net.",
    /* 257 */ "Help:System protection and Reset\n"
              "Users, passwords and clearing.",
    /* 258 */ "Help:System input/output settings\n"
              "SMPTE, MIDI and links.",
    /* 259 */ "Help:Inverse LCD for better view in\n"
              "bright light.",
    /* 260 */ "Help:Store changes\n"
              "and leave the screen.",
    /* 261 */ "Help:un-assign Home-values scene\n"
              "HOME then uses the fixtures' own\n"
              "home values.",
    /* 262 */ "Help: LATCH\n"
              "Keeps the key's function on until\n"
              "pressed again.",
    /* 263 */ "Help:Time\n"
              "Set the time.",
    /* 264 */ kNoText,
    /* 265 */ kNoText,
    /* 266 */ "Help: +\n"
              "Add to the selection: 1 + 3 ENTER.",
    /* 267 */ "Help: -\n"
              "Take out of the selection:\n"
              "1 THRU 5 - 3 ENTER.",
    /* 268 */ "Help:ZR\n"
              "Set the intensity to zero.",
    /* 269 */ "Help:ON\n"
              "Set the intensity to the ON level.",
    /* 270 */ "Help:FULL\n"
              "Set the intensity to full.",
    /* 271 */ "Help:LAST INT.\n"
              "Set the intensity to the last used\n"
              "level.",
    /* 272 */ "Help: @\n"
              "Set a level: fixtures @ level.\n"
              "Example: 1 THRU 4 @ 50 ENTER.",
    /* 273 */ "Help: @\n"
              "Set a level: fixtures @ level.\n"
              "Example: 1 THRU 4 @ 50 ENTER.",
    /* 274 */ "Help:Exit setup.\n"
              "Changes are kept.",
    /* 275 */ "Help:FIXT\n"
              "Patch by fixture.",
    /* 276 */ "Help:DMX ADDRS\n"
              "Patch by DMX address.",
    /* 277 */ "Help:Configure the system: set number\n"
              "of fixtures and patch them.",
    /* 278 */ "Help:LOAD\n"
              "Load a show.",
    /* 279 */ "Help:SAVE\n"
              "Save the show.",
    /* 280 */ "Help:DELETE\n"
              "Delete a show.",
    /* 281 */ "Help:Set system parameters.",
    /* 282 */ kNoText,
    /* 283 */ kNoText,
    /* 284 */ "Help:DELETE DEVICE\n"
              "Delete a device type from the\n"
              "library.",
    /* 285 */ "Help:0\n"
              "Number key: types the digit 0.",
    /* 286 */ "Help:1\n"
              "Number key: types the digit 1.",
    /* 287 */ "Help:2\n"
              "Number key: types the digit 2.",
    /* 288 */ "Help:3\n"
              "Number key: types the digit 3.",
    /* 289 */ "Help:4\n"
              "Number key: types the digit 4.",
    /* 290 */ "Help:5\n"
              "Number key: types the digit 5.",
    /* 291 */ "Help:6\n"
              "Number key: types the digit 6.",
    /* 292 */ "Help:7\n"
              "Number key: types the digit 7.",
    /* 293 */ "Help:8\n"
              "Number key: types the digit 8.",
    /* 294 */ "Help:9\n"
              "Number key: types the digit 9.",
    /* 295 */ "Help:. (dot)\n"
              "Types the point of a cue number or\n"
              "a time.",
    /* 296 */ "Help: CE\n"
              "Clears the last typed digit.",
    /* 297 */ "Help:AND\n"
              "Add the next number to the selection.",
    /* 298 */ "Help:EXCEPT\n"
              "Take the next numbers out of the\n"
              "selection.",
    /* 299 */ "Help:->(Through key)\n"
              "Select a range: 1 THRU 10 ENTER.",
    /* 300 */ "Help:OK\n"
              "Confirm.",
    /* 301 */ "Help:CANCEL\n"
              "Cancel the operation.",
    /* 302 */ "Help:/ (slash)\n"
              "Type a DMX address as port / address.\n"
              "Example: 2 / 10 is address 10 of\n"
              "port 2.",
    /* 303 */ "Help:HOLD / Pausa\n"
              "Holds the playback; press again to\n"
              "resume.",
    /* 304 */ "Help: DIRECTION  Switch direction of\n"
              "the playback.",
    /* 305 */ "Help:HOLD\n"
              "Holds the playback at its current\n"
              "step.",
    /* 306 */ "Help: FREE\n"
              "Frees the playback so that it runs\n"
              "again.",
    /* 307 */ "Help:FREE ALL\n"
              "Frees every held playback.",
    /* 308 */ "Help:NORMAL\n"
              "Normal playback mode.",
    /* 309 */ "Help:",
    /* 310 */ "Help:",
    /* 311 */ "Help:",
    /* 312 */ "Help: MOVE\n"
              "Move an object to a new number.",
    /* 313 */ "Help: HIGHLIGHT\n"
              "The current fixture is lit at full\n"
              "while stepping through the selection.",
    /* 314 */ "Help: LOWLIGHT\n"
              "The other selected fixtures are\n"
              "dimmed while stepping through them.",
    /* 315 */ "Help: FAN MODE\n"
              "Choose how the wheel spreads values\n"
              "across the fixtures.",
    /* 316 */ "Help: X\n"
              "Trackball horizontal axis (pan).",
    /* 317 */ "Help: GRAB\n"
              "Take the live output into the GRAB\n"
              "playback.",
    /* 318 */ "Help: Y\n"
              "Trackball vertical axis (tilt).",
    /* 319 */ "Help: GRAB flash\n"
              "Flashes the GRAB playback.",
    /* 320 */ "Help: MODE\n"
              "Steps the fader page.",
    /* 321 */ "Help: Uks(Universal Keys)\n"
              "The keys under the screen; the\n"
              "screen shows their meaning.",
    /* 322 */ "Help: F\n"
              "Focus parameter bank.",
    /* 323 */ "Help: C\n"
              "Colour parameter bank.",
    /* 324 */ "Help: B\n"
              "Beam parameter bank.",
    /* 325 */ "Help: CE\n"
              "Clears the typed entry.",
    /* 326 */ "Help: QLIST\n"
              "Select a Qlist: QLIST, number.",
    /* 327 */ "Help: ENTER\n"
              "Confirms the command line.",
    /* 328 */ "Help: SELECT\n"
              "Selects the playback.",
    /* 329 */ "Help: MOUSE\n"
              "Use the mouse or trackball for pan\n"
              "and tilt.",
    /* 330 */ "Help: DMX ADDRS\n"
              "Select dimmers by DMX address.",
    /* 331 */ "Help: RESET\n"
              "Cancels the command and returns to\n"
              "the main screen.",
    /* 332 */ "Help: STORE+\n"
              "Stores and goes on with the next\n"
              "number.",
    /* 333 */ "Help: OBJECTS ONLY\n"
              "Clears every object but keeps the\n"
              "patch.",
    /* 334 */ "Help: ALL DATA\n"
              "Clears every object and the patch.",
    /* 335 */ "Help: INCLUDE FADERS\n"
              "When storing, include the fader\n"
              "levels.",
    /* 336 */ "Help: INCLUDE ALL\n"
              "When storing, include every fixture.",
    /* 337 */ "Help: Auto Save On/Off\n"
              "Saves the show by itself at times.",
    /* 338 */ "Help: Master Mode: If this system is in\n"
              "master mode, it sends its state to\n"
              "slave consoles.",
    /* 339 */ "Help: Slave Mode: If this system is in\n"
              "slave mode, it follows the master\n"
              "console.",
    /* 340 */ "Help: Master Mode: If this system is in Master mode the other system should be in Slave mode  ",
    /* 341 */ "Help: Slave Mode: If this system is in Slave mode the other system should be in Mlave mode",
    /* 342 */ "Help: DMX ADDRS\n"
              " Tap to display the patched DMX addresses.",
    // Did-you-know tips.
    /* 343 */ "PAGING:\n"
              "To page back, press Shift and Page\n"
              "To jump directly to a page hold down 'Page' and press desired page number.",
    /* 344 */ "TO SELECT MULTIPLE PARAMETERS FOR EDITING: When editing fixtures press Shift and '+'.The '(+)' sign will appear on command line. Now, when wheels are touched, new parameters will be added to those already selected.\n"
              "Wheels of Selected parameters are highlighted.",
    /* 345 */ "WHEEL RESOLUTION:\n"
              "Press wheel while turning, for fine tuning.\n"
              "For 16 bit, press Shift and press Wheel while turning.",
    /* 346 */ "RATE ON GRAND MASTER:\n"
              "Goto: 'Setup\\System\\Behavior' and turn on 'GM Rate Console'.The Rate led indicates the Rate level:\n"
              "Yellow: Rate<100%;  Green: Rate=100%;  Red: Rate>100%\n"
              "Flashing: No Match - need to move fader up/down to match currentConsole rate.",
    /* 347 */ "FADERS MATCHING:\n"
              "When up/down arrow appears next to value fader is not matched, i.e. it will not control the value.\n"
              "In this case the fader should be moved up or down, according to arrow, until arrow disappears.",
    /* 348 */ "QUICK FIXTURE SELECTION:\n"
              "Use Groups for selecting fixtures. Kelvo builds several Groups automatically (40-60). You may build your own groups (1-40). Use 'Group\\Last Selection' to re-select last used fixtures. Use 'Group\\Select Editor' to select all fixtures that are active in editor.",
    /* 349 */ "PENDING SNAP MODE:\n"
              "Press Snap twice (led flashes). In this mode, inserting a new Snap will not override existing playback assignments until the playback's 'Go' is pressed, or fader is taken down to zero and back up.",
    /* 350 */ "MERGE IN SNAP:\n"
              "For merging in a new Snap with current Snap press Shift when selecting snap number. In this case existing playback assignments will not be cleared by empty playbacks in the new Snap.",
    /* 351 */ "SHUTDOWN:\n"
              "It is highly recommended to shut down properly before turning power off.\n"
              "Press 'Setup' and 'Shutdown'(F8). This will ensure proper saving of data, and longer battery life.",
    /* 352 */ "FIXTURE INTENSITY CONTROL WITH FADERS:\n"
              "When editing fixtures, the faders control dimmer levels. You may set levels with faders and store into Scene/Step/Cue.",
    /* 353 */ "PLAYBACK FLASH MODE:\n"
              "For using the U-Keys as Flash(Bump) keys, press 'Playback' (led flashes), OR press 'Shift'",
    /* 354 */ "FADE IN PARAMETERS:\n"
              "To avoid parameters jumping, press Shift when raising fader from zero, fixture parameters will fade to their new values rather than jump.\n"
              "Same can be done when lowering fader to zero.",
    /* 355 */ "ERASE DATA FROM MEMORY:\n"
              "Go to: Setup\\System\\Protect\\Clear Select 'Objects Only' to clear all objects (Scenes, Chases, Snaps etc.). Select 'All Data' to clear configuration (patch) as well.",
    /* 356 */ "TRACKBALL/MOUSE:\n"
              "Pan/Tilt parameters can be controlled using any PS/2 trackball or mouse. Simply connect to socket on back-panel BEFORE turning on the system.\n"
              "NOTE: O.S. version 1.2 must be installed to support this feature.",
    /* 357 */ "CUSTOMIZED HOME LOOK:\n"
              "Build your preffered Home look as a Scene. Go to Setup\\System\\Defaults\\ML-Home-Values. Select your Home Scene.\n"
              "Now whenever you press 'Home' this look will be applied to the selected fixtures.",
    /* 358 */ "QUICK PROGRAMMING CAN BE DONE BY USING [STORE+]:Use 'Store+' to store the edited Scene/Step/Cue and immediately continue to edit the next one.\n"
              "Press \x91" "Shift\x92" " and 'Store' for 'Store+'. ",
};

// Tip i is HelpTexts[kHelpTextCount + i], valid for i below kTipCount. The initialiser is an
// address constant, so the pointer is set before any dynamic initialisation runs. The slot
// comments put the first tip, the paging one, at 343.
const char* const* const TipTable = HelpTexts + kHelpTextCount;
