// The dashboard's clock: the only part of the page that changes every second. A tick writes the new
// figures into the clock's own spans and renders nothing (a render's work and garbage every
// second kept the page's script compiler and memory scavenger busy); React renders the clock again
// only when the day, and so the date's text, changes. The clock sits in a fixed box, so a tick relays
// out and repaints nothing but these few characters.
import { useCallback, useMemo, useRef, useState } from "react";
import { formatLongDate } from "../../kit/dates";
import { useTicker } from "./useHomeHooks";

const two = (value: number) => String(value).padStart(2, "0");
// The day as the time of its midnight: the date's text is made once a day, not at every tick.
const dayOf = (date: Date) => new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();

/** What the time's parts show at `date`: the colon is shown on even seconds. */
function faceOf(date: Date) {
  const seconds = date.getSeconds();
  return { hours: two(date.getHours()), minutes: two(date.getMinutes()), seconds: two(seconds), colonOff: seconds % 2 === 1 };
}

// A changed figure gets a new text node: WebKit follows an in-place edit of a text node's characters
// with a run of display frames (about 24 at 60 Hz, both processes waking for each), a new node with
// none.
function writeText(part: Element, text: string) {
  if (part.textContent !== text) part.replaceChildren(text);
}

/** Writes `date` into the time's parts as rendered below: hours, colon, minutes, seconds. */
function showTime(time: HTMLElement, date: Date) {
  const face = faceOf(date);
  const [hours, colon, minutes, seconds] = time.children;
  writeText(hours, face.hours);
  colon.classList.toggle("off", face.colonOff);
  writeText(minutes, face.minutes);
  writeText(seconds, face.seconds);
}

export function HomeClock() {
  const time = useRef<HTMLSpanElement>(null);
  // The time as it was at mount is what every render shows: the ticks own the text after that, and
  // a render, its props unchanged, leaves it as it is.
  const [mounted] = useState(() => new Date());
  const [day, setDay] = useState(() => dayOf(mounted));
  const tick = useCallback((now: Date) => {
    if (time.current) showTime(time.current, now);
    setDay(dayOf(now));
  }, []);
  useTicker(tick);
  const first = faceOf(mounted);
  const dateText = useMemo(() => formatLongDate(new Date(day), "en", "weekday"), [day]);
  return (
    <div className="home-clock">
      <span className="home-caption">Local Time</span>
      <span className="home-time" data-testid="home-time" ref={time}>
        <span>{first.hours}</span>
        <span className={first.colonOff ? "home-blink off" : "home-blink"}>:</span>
        <span>{first.minutes}</span>
        <small>{first.seconds}</small>
      </span>
      <span className="home-date">{dateText}</span>
    </div>
  );
}
