// The main window's start page: a personal overview drawn from built-in sample figures.
import { ActivityPanel } from "./ActivityPanel";
import { GreetingCard } from "./GreetingCard";
import "./home.css";
import { ModulesPanel } from "./ModulesPanel";
import { StatCounters } from "./StatCounters";
import { UserActionsCard } from "./UserActionsCard";
import "../../kit/motion.css";
import { SampleDataNotice } from "../../kit/SampleDataNotice";

export function HomeDashboard() {
  return (
    <div className="home-page">
      <div className="home-content">
        <SampleDataNotice />
        <div className="home-block" style={{ animationDelay: "0ms" }}>
          <GreetingCard />
        </div>
        <div className="home-block" style={{ animationDelay: "60ms" }}>
          <StatCounters />
        </div>
        <div className="home-block" style={{ animationDelay: "120ms" }}>
          <UserActionsCard />
        </div>
        <div className="home-block home-panels" style={{ animationDelay: "180ms" }}>
          <ModulesPanel />
          <ActivityPanel />
        </div>
      </div>
    </div>
  );
}

export default HomeDashboard;
