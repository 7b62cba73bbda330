export { SplashApp } from "./SplashApp";
