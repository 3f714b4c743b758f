-- Runs the plug-in inside Ardour's own engine (Dummy backend), in three runs of ardour7-lua:
--   create: insert it on a stereo track in a new session, look at what Ardour sees, process a
--           sine, follow the latency, save;
--   reopen: load that session and find the settings again, from the plug-in's stored state;
--   render: in a session of its own, record impulses and render them through the plug-in with
--           State "Bypassed": Ardour takes the reported latency off, so each must stay in place.
-- (Ardour 7 crashes when one process reopens a session after closing one.)
-- Usage: ardour7-lua ardour_session.lua create|reopen|render <VST3 folder> <session folder>

local phase, vst3_dir, session_dir = arg[1], arg[2], arg[3]
local snapshot = "vantorel"
local track_name = "Vantorel Track"

local function check(ok, message)
  if not ok then error("FAILED: " .. message, 2) end
end

local function near(a, b) return math.abs(a - b) <= 1e-3 * math.max(1, math.abs(b)) end

-- Polls for up to `seconds` (5 unless given) of wall time: the engine works on its own threads.
local function wait_for(condition, seconds)
  for _ = 1, 20 * (seconds or 5) do
    if condition() then return true end
    ARDOUR.LuaAPI.usleep(50000)
  end
  return condition()
end

-- Ardour lists the host bypass at index 0, then the plug-in's parameters in their order.
local expected = {
  { name = "Input Gain", kind = "continuous", lower = -24, upper = 24, default = -12 },
  { name = "Output Gain", kind = "continuous", lower = -24, upper = 24, default = 12 },
  { name = "Sample Rate", kind = "list", lower = 0, upper = 3, default = 2 },
  { name = "LFO Phase", kind = "toggle", lower = 0, upper = 1, default = 1 },
  { name = "LFO S&H Rate", kind = "continuous", lower = 0, upper = 100, default = 0 },
  { name = "LFO Rate", kind = "continuous", lower = 0, upper = 99, default = 28 },
  { name = "LFO Width", kind = "continuous", lower = 0, upper = 99, default = 81.18 },
  { name = "LFO Center", kind = "continuous", lower = -99, upper = 99, default = 10 },
  { name = "Feedback", kind = "continuous", lower = -99, upper = 99, default = 80 },
  { name = "Notch Depth", kind = "continuous", lower = -99, upper = 99, default = 99 },
  { name = "Delay Left Time", kind = "continuous", lower = 0, upper = 1600, default = 707 },
  { name = "Delay Right Time", kind = "continuous", lower = 0, upper = 1600, default = 372 },
  { name = "Delay Feedback", kind = "continuous", lower = -99, upper = 99, default = 20 },
  { name = "Dry / Wet", kind = "continuous", lower = 0, upper = 99, default = 30 },
  { name = "State", kind = "toggle", lower = 0, upper = 1, default = 1 },
  { name = "Delay Left Sync", kind = "toggle", lower = 0, upper = 1, default = 0 },
  { name = "Delay Right Sync", kind = "toggle", lower = 0, upper = 1, default = 0 },
  { name = "LFO S&H Sync", kind = "toggle", lower = 0, upper = 1, default = 0 },
  { name = "LFO Rate Sync", kind = "toggle", lower = 0, upper = 1, default = 0 },
  { name = "Soft Clip", kind = "toggle", lower = 0, upper = 1, default = 0 },
  { name = "Delay Left Time", kind = "list", lower = 0, upper = 30, default = 18 },
  { name = "Delay Right Time", kind = "list", lower = 0, upper = 30, default = 12 },
  { name = "LFO Rate", kind = "list", lower = 0, upper = 31, default = 12 },
  { name = "LFO S&H Rate", kind = "list", lower = 0, upper = 31, default = 26 },
  { name = "LFO S&H Phase Offset", kind = "continuous", lower = 0, upper = 360, default = 0 },
  { name = "LFO Phase Offset", kind = "continuous", lower = 0, upper = 360, default = 0 },
}
local SAMPLE_RATE = 3
local HOST, RATE_29K7 = 0, 3
local STATE, BYPASSED = 15, 0

-- Settings the session must keep; Sample Rate "Host" also moves the latency off its default.
local settings = {
  { index = 1, value = 6.5 },   -- Input Gain
  { index = SAMPLE_RATE, value = HOST },
  { index = 14, value = 55 },   -- Dry / Wet
  { index = 20, value = 1 },    -- Soft Clip
  { index = 21, value = 7 },    -- Delay Left Time, synced
}

local function value_of(proc, index)
  return (ARDOUR.LuaAPI.get_processor_param(proc, index))
end

local function descriptor(plugin, index)
  local id = plugin:nth_parameter(index, false)
  local _, refs = plugin:get_parameter_descriptor(id, ARDOUR.ParameterDescriptor())
  return refs[2]
end

local function kind_of(pd)
  if pd.toggled then return "toggle" end
  if pd.integer_step then return "list" end
  return "continuous"
end

local function check_parameters(proc)
  local plugin = proc:to_insert():plugin(0)
  check(plugin:name() == "Vantorel" and plugin:maker() == "Kelderan",
        "plug-in is '" .. plugin:name() .. "' by '" .. plugin:maker() .. "'")
  local count = plugin:parameter_count()
  print(string.format("parameters: %d", count))
  check(count == #expected + 1, "Ardour sees " .. count .. " parameters, expected " .. (#expected + 1))
  local bypass = descriptor(plugin, 0)
  print(string.format("  %2d %-22s toggle=%s", 0, bypass.label, tostring(bypass.toggled)))
  check(bypass.label == "Bypass" and bypass.toggled, "parameter 0 is not the host bypass")
  for index, e in ipairs(expected) do
    local pd = descriptor(plugin, index)
    local value = value_of(proc, index)
    print(string.format("  %2d %-22s %-10s %g..%g default %g value %g", index, pd.label, kind_of(pd),
                        pd.lower, pd.upper, pd.normal, value))
    check(pd.label == e.name, "parameter " .. index .. " is '" .. pd.label .. "', expected '" .. e.name .. "'")
    check(kind_of(pd) == e.kind, e.name .. " is " .. kind_of(pd) .. ", expected " .. e.kind)
    check(pd.lower == e.lower and pd.upper == e.upper, e.name .. " range " .. pd.lower .. ".." .. pd.upper)
    check(near(pd.normal, e.default), e.name .. " default " .. pd.normal)
    check(near(value, e.default), e.name .. " starts at " .. value)
  end
end

local function set(proc, index, value)
  check(ARDOUR.LuaAPI.set_processor_param(proc, index, value),
        "Ardour refused " .. expected[index].name .. " = " .. value)
end

local function check_latency_follows_rate(proc, rate, latency)
  set(proc, SAMPLE_RATE, rate)
  local insert = proc:to_insert()
  -- Each poll also reads a value, as a host's display does: the plug-in hands a latency change
  -- made on the audio thread to the host on its next main-thread call, and Ardour's latency
  -- query alone is not one.
  local ok = wait_for(function ()
    return value_of(proc, SAMPLE_RATE) == rate and insert:signal_latency() == latency
  end)
  print(string.format("latency at Sample Rate %d: %d", rate, insert:signal_latency()))
  check(ok, "latency " .. insert:signal_latency() .. " at Sample Rate " .. rate .. ", expected " .. latency)
end

local function check_settings(proc)
  for _, s in ipairs(settings) do
    local value = value_of(proc, s.index)
    print(string.format("  %-22s %g", expected[s.index].name, value))
    check(near(value, s.value), expected[s.index].name .. " is " .. value .. ", expected " .. s.value)
  end
end

local function check_output(track)
  local meter = track:peak_meter()
  for channel = 0, 1 do
    local level = meter:meter_level(channel, ARDOUR.MeterType.MeterPeak)
    print(string.format("output peak, channel %d: %.1f dBFS", channel, level))
    check(level == level and level > -60 and level < 20, "output channel " .. channel .. " at " .. level .. " dBFS")
  end
end

local function read_file(path)
  local f = assert(io.open(path, "rb"))
  local text = f:read("a")
  f:close()
  return text
end

local function write_file(path, text)
  local f = assert(io.open(path, "wb"))
  f:write(text)
  f:close()
end

-- Sets Ardour's own record of the settings (its Port and Controllable values) back to the
-- defaults, so after reloading only the plug-in's state chunk can carry them.
local function forget_ardour_copies(path)
  local text = read_file(path)
  local first, last = text:find('<Processor [^>]-name="Vantorel".-</Processor>')
  check(first, "the saved session holds no Vantorel processor")
  local block = text:sub(first, last)
  check(block:find("<chunk>", 1, true), "Ardour saved no VST3 state for the plug-in")
  local replaced = 0
  for _, s in ipairs(settings) do
    local default = tostring(expected[s.index].default)
    local n
    block, n = block:gsub('(<Port id="' .. (s.index - 1) .. '" value=")[^"]*"', "%1" .. default .. '"')
    replaced = replaced + n
    block, n = block:gsub('(<Controllable [^>]-value=")[^"]*("[^>]-parameter="' .. s.index .. '"/>)',
                          "%1" .. default .. "%2")
    replaced = replaced + n
  end
  check(replaced == 2 * #settings, "found " .. replaced .. " of Ardour's " .. 2 * #settings .. " value records")
  write_file(path, text:sub(1, first - 1) .. block .. text:sub(last + 1))
end

-- Every sample of one channel of a region, indexed from 1.
local function samples_of(region, channel)
  local readable = region:to_audioregion():to_readable()
  local n = readable:readable_length()
  local buffer = ARDOUR.DSP.DspShm(n)
  check(readable:read(buffer:to_float(0), 0, n, channel) == n, "could not read channel " .. channel)
  return buffer:to_float(0):array(), n
end

-- Sample numbers from 0, or nil where there is none.
local function first_nonzero(samples, n)
  for i = 1, n do
    if samples[i] ~= 0 then return i - 1 end
  end
end

local function first_difference(a, b, n)
  for i = 1, n do
    if a[i] ~= b[i] then return i - 1 end
  end
end

-- Ardour's bounce renders the take through the track as far as its outputs and takes the reported
-- latency off: the plug-in's pass-through must then give every sample back in place.
local function check_render_in_place(track, take, rate)
  local from = take:position():samples()
  local rendered = track:bounce_range(from, from + take:length():samples(), ARDOUR.InterThreadInfo(),
                                      track:main_outs(), false, "render")
  check(not rendered:isnil(), "Ardour rendered nothing")
  for channel = 0, 1 do
    local input, n = samples_of(take, channel)
    local output, rendered_n = samples_of(rendered, channel)
    check(rendered_n == n, "the render is " .. rendered_n .. " samples long, the take " .. n)
    local first_in, first_out = first_nonzero(input, n), first_nonzero(output, n)
    check(first_in, "channel " .. channel .. " recorded no impulse")
    print(string.format("render at Sample Rate %d, channel %d: first impulse in at %d, out at %s", rate, channel,
                        first_in, tostring(first_out)))
    local at = first_difference(output, input, n)
    check(at == nil, at and string.format("channel %d sample %d rendered %g, recorded %g", channel, at,
                                          output[at + 1], input[at + 1]))
  end
end

local function start_engine(device)
  -- Dummy backend feeding its test signal into the physical inputs, faster than real time.
  ARDOUR.config():set_plugin_path_vst3(vst3_dir)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  check(backend and not backend:isnil(), "no Dummy backend")
  check(backend:set_driver("10x Speed") == 0 and backend:set_device_name(device) == 0,
        "the Dummy backend refused its settings")
end

-- A stereo track in a new session, the plug-in inserted on it.
local function new_session_with_plugin()
  check(create_session(session_dir, snapshot, 48000), "could not create a session in " .. session_dir)
  local tracks = Session:new_audio_track(2, 2, nil, 1, track_name, ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true)
  check(tracks:size() == 1, "could not add a stereo audio track")
  -- Looked up again: the list's front lives only as long as the list, which Lua may collect.
  local track = Session:route_by_name(track_name):to_track()

  -- Ardour crashes when handed a missing plug-in, so look first.
  local proc = ARDOUR.LuaAPI.new_plugin(Session, "Vantorel", ARDOUR.PluginType.VST3, "")
  check(not proc:isnil(), "Ardour does not offer the VST3 plug-in Vantorel from " .. vst3_dir)
  check(track:add_processor_by_index(proc, 0, nil, true) == 0, "Ardour could not insert the plug-in")
  return track, proc
end

local function roll(seconds)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  check(wait_for(function () return Session:transport_rolling() end), "the transport does not roll")
  check(wait_for(function () return Session:transport_sample() >= seconds * 48000 end, 30), "the transport is stuck")
  print(string.format("transport rolled %.1f s of audio", Session:transport_sample() / 48000))
end

local function stop()
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  check(wait_for(function () return not Session:transport_rolling() end), "the transport does not stop")
end

local function create()
  local track, proc = new_session_with_plugin()
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)

  check_parameters(proc)
  local insert = proc:to_insert()
  print(string.format("latency at the default Sample Rate: %d", insert:signal_latency()))
  check(insert:signal_latency() == 13, "default latency " .. insert:signal_latency() .. ", expected 13")

  for _, s in ipairs(settings) do set(proc, s.index, s.value) end

  roll(5)
  check_output(track)

  check_latency_follows_rate(proc, HOST, 1)
  check_latency_follows_rate(proc, RATE_29K7, 13)
  check_latency_follows_rate(proc, HOST, 1)
  print("settings after processing:")
  check_settings(proc)

  stop()
  check(Session:save_state("", false, false, false, false, false) == 0, "could not save the session")
end

local function reopen()
  forget_ardour_copies(ARDOUR.LuaAPI.build_filename(session_dir, snapshot .. ".ardour"))
  check(load_session(session_dir, snapshot), "could not reopen the session in " .. session_dir)
  local route = Session:route_by_name(track_name)
  check(not route:isnil(), "the reopened session has no track '" .. track_name .. "'")
  local proc = route:nth_plugin(0)
  check(not proc:isnil() and proc:display_name() == "Vantorel", "the reopened track has no Vantorel plug-in")
  print("settings after reopening:")
  check_settings(proc)
  local insert = proc:to_insert()
  check(wait_for(function () return insert:signal_latency() == 1 end),
        "latency after reopening " .. insert:signal_latency() .. ", expected 1")
  print(string.format("latency after reopening: %d", insert:signal_latency()))
end

local function render()
  local track, proc = new_session_with_plugin()
  set(proc, STATE, BYPASSED)
  -- The take holds the backend's impulses as they came in, before any processing.
  track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  Session:maybe_enable_record(false)
  roll(1)
  stop()
  track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
  local playlist = track:playlist()
  check(wait_for(function () return playlist:n_regions() == 1 end), "the recording left no take")
  local take
  for region in playlist:region_list():iter() do take = region end
  -- Without its fades the take plays as it was recorded.
  take:to_audioregion():set_fade_in_active(false)
  take:to_audioregion():set_fade_out_active(false)

  check_latency_follows_rate(proc, RATE_29K7, 13)
  check_render_in_place(track, take, RATE_29K7)
  check_latency_follows_rate(proc, HOST, 1)
  check_render_in_place(track, take, HOST)
end

local phases = { create = create, reopen = reopen, render = render }
check(phases[phase], "unknown phase '" .. tostring(phase) .. "'")
start_engine(phase == "render" and "Impulses" or "Sine Wave")
phases[phase]()
close_session()
print("ardour session: " .. phase .. " passed")
