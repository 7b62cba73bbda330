import { Droplets, Wind } from "lucide-react";
import { greeting } from "./homeRules";
import { sampleUser, sampleWeather } from "./homeSample";
import { HomeClock } from "./HomeClock";
import { useClock } from "./useHomeHooks";

/** Checked once a minute; the card renders again only when the greeting itself changes. */
const GREETING_CHECK_MS = 60_000;

export function GreetingCard() {
  const hello = useClock(greeting, GREETING_CHECK_MS);
  const firstName = sampleUser.name.split(" ")[0];
  return (
    <section className="home-card home-greeting">
      <div className="home-avatar">{sampleUser.initials}</div>
      <div className="home-greeting-text">
        <h1>{`${hello}, ${firstName}`}</h1>
        <p>{`${sampleUser.role} · ${sampleUser.dept}`}</p>
      </div>
      <div className="home-weather" aria-label="weather">
        <span className="home-weather-icon">{sampleWeather.icon}</span>
        <span className="home-weather-temp">{`${sampleWeather.temp}°C`}</span>
        <span>{sampleWeather.cond}</span>
        <span>
          <Droplets size={14} /> {`${sampleWeather.humidity}%`}
        </span>
        <span>
          <Wind size={14} /> {`${sampleWeather.wind}km/h`}
        </span>
      </div>
      <HomeClock />
    </section>
  );
}
