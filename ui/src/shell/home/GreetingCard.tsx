import { Droplets, Wind } from "lucide-react";
import { greeting } from "./homeRules";
import { sampleUser, sampleWeather } from "./homeSample";
import { useNow } from "./useHomeHooks";

const two = (value: number) => String(value).padStart(2, "0");

export function GreetingCard() {
  const now = useNow();
  const firstName = sampleUser.name.split(" ")[0];
  return (
    <section className="home-card home-greeting">
      <div className="home-avatar">{sampleUser.initials}</div>
      <div className="home-greeting-text">
        <h1>{`${greeting(now)}, ${firstName}`}</h1>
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
      <div className="home-clock">
        <span className="home-caption">Local Time</span>
        <span className="home-time" data-testid="home-time">
          {two(now.getHours())}
          <span className={now.getSeconds() % 2 ? "home-blink off" : "home-blink"}>:</span>
          {two(now.getMinutes())}
          <small>{two(now.getSeconds())}</small>
        </span>
        <span className="home-date">
          {now.toLocaleDateString("en-US", { weekday: "long", month: "long", day: "numeric" })}
        </span>
      </div>
    </section>
  );
}
