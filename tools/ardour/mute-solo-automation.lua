-- Ardour's headless session with the plug-in on a MIDI track: Mute A's
-- automation in the state given, the transport rolling, and Ardour flipping
-- Solo B on and off three times. Prints Ardour's own record of Mute A: the
-- points its automation list holds afterwards, and how many of them are "on".
-- Environment: QUENDRIL_FORMAT (VST3 or LXVST), QUENDRIL_AUTOMATION (Write,
-- Touch, Latch or Off), QUENDRIL_SESSION (a folder that does not exist yet).
local format = os.getenv ("QUENDRIL_FORMAT")
local automation = os.getenv ("QUENDRIL_AUTOMATION")
local folder = os.getenv ("QUENDRIL_SESSION")

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session (folder, "quendril", 48000), "no session")

local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
local track = Session:new_midi_track (midi, midi, false, ARDOUR.PluginInfo (), nil, nil, 1, "Sequencer",
                                      ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false):front ()
local pluginType = format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LXVST
local plugin = ARDOUR.LuaAPI.new_plugin (Session, "QUENDRIL", pluginType, "")
assert (not plugin:isnil (), "the plug-in is not found")
track:add_processor_by_index (plugin, 0, nil, true)

local muteA, soloB = 86, 91
local control = plugin:to_insert ():to_automatable ()
                      :automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, muteA), false)

local function value (index)
  return ARDOUR.LuaAPI.get_processor_param (plugin, index, true)
end

-- Waits until the condition holds (10 s at most).
local function waitUntil (condition)
  for _ = 1, 200 do
    if condition () then return true end
    ARDOUR.LuaAPI.usleep (50000)
  end
  return false
end

-- The plug-in's guard: its rule leaves alone the first seconds, and the 100 ms
-- after it answered.
local guardSeconds, afterAnswerSeconds = 3.5, 0.3

ARDOUR.LuaAPI.usleep (guardSeconds * 1000000)
local states = { Write = ARDOUR.AutoState.Write, Touch = ARDOUR.AutoState.Touch,
                 Latch = ARDOUR.AutoState.Latch, Off = ARDOUR.AutoState.Off }
control:set_automation_state (states[automation])
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
assert (waitUntil (function () return Session:transport_rolling () end), "the transport does not roll")

local answered = 0
for _ = 1, 3 do
  for _, on in ipairs ({ 1, 0 }) do
    ARDOUR.LuaAPI.set_processor_param (plugin, soloB, on)
    if waitUntil (function () return value (muteA) == on end) then answered = answered + 1 end
    ARDOUR.LuaAPI.usleep (afterAnswerSeconds * 1000000)
  end
end

Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (500000)

local points, on = 0, 0
for event in control:alist ():events ():iter () do
  points = points + 1
  if event.value > 0.5 then on = on + 1 end
end

print (string.format ("%s %s: answered %d of 6, Mute A's automation holds %d points, %d on",
                      format, automation, answered, points, on))
close_session ()
