// The dashboard's clock: the only part of the page that changes every second, so it renders on its
// own and sits in a fixed box; a tick then relays out and repaints nothing but these few characters.
import { useMemo } from "react";
import { formatLongDate } from "../../kit/dates";
import { useClock } from "./useHomeHooks";

const two = (value: number) => String(value).padStart(2, "0");
const now = (date: Date) => date;
// The day as the time of its midnight: the date's text is made once a day, not at every tick.
const dayOf = (date: Date) => new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();

export function HomeClock() {
  const date = useClock(now);
  const day = dayOf(date);
  const dateText = useMemo(() => formatLongDate(new Date(day), "en", "weekday"), [day]);
  return (
    <div className="home-clock">
      <span className="home-caption">Local Time</span>
      <span className="home-time" data-testid="home-time">
        {two(date.getHours())}
        <span className={date.getSeconds() % 2 ? "home-blink off" : "home-blink"}>:</span>
        {two(date.getMinutes())}
        <small>{two(date.getSeconds())}</small>
      </span>
      <span className="home-date">{dateText}</span>
    </div>
  );
}
