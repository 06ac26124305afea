# The phases of desktop.sh that follow the lessons, sourced by it once the third lesson is won: a mission won, a race
# won and its reward collected, a car bought in the garage and painted. Like the lessons they know where they are
# only from what the screen shows, and they use desktop.sh's looking, hands and driving.
#
#     tests/play/desktop/menus.sh --cut NAME SHOT.png    # cuts desktop/NAME.png afresh from a 1280x720 screenshot

# shellcheck disable=SC2154  # the looks, hands and marks are desktop.sh's

# This file's marks, as in desktop.sh's table.
#            name         anchor  x    y    w    h
menu_marks="
main_menu     L    50  262  380  85
missions      L   130   40  270  60
mission_won   C   400  100  480  50
mission_lost  C   490  100  300  50
city_races    L   130   40  330  60
speed_trap    R   930  245  280  50
race_won      C   430  100  420  50
race_lost     C   490  100  300  50
collect       C   360  492  560  28
garage        L    50  118  150  64
car_for_sale  R   970  597  280  90
not_enough_coins C 415 195  450  50
store_dialog  C   418  216  125  26
purchase_done C   420  315  240  30
buy_this_car  C   480  195  320  50
drive_this    R   970  597  280  90
paint         L    30  138  280  44
"

if [ "${1:-}" = --cut ]; then
    read -r _ _ x y w h < <(awk -v n="$2" '$1 == n' <<<"$menu_marks")
    [ -n "${w:-}" ] || { echo "menus.sh: no mark named $2" >&2; exit 2; }
    convert "$3" -crop "${w}x${h}+$x+$y" +repage "$(dirname "$0")/$2.png"
    echo "Cut $(dirname "$0")/$2.png"
    exit 0
fi
mark_table+=$menu_marks

# Sourced by desktop.sh once the lessons are won. 

# Drives where the HUD's arrow points, up to TOP km/h, reading the speed's figure to set the pedals. The arrow points
# at the next goal. Within WIDE degrees of straight ahead the car steers onto it, with presses that are longer the
# further it turns. A goal round a corner lies a little way into the next street, so while the arrow swings out
# further the car keeps its line and slows; when the arrow stands square to the side (the car is at the crossroad,
# or abreast of the bay) it turns on full lock until the arrow points ahead again. Returns when the arrow has gone
# (a window covers it: the end screen, a crash), after SECONDS, or with a fourth word `bay` when the parking bar
# shows (the car is at its bay).
kmh=""
read_speed() {
    ask kmh
    eval "$answer"
}
drive_route() {
    local end=$((SECONDS + $1)) top=$2 wide=$3 stop_at=${4:-} turn side most turning="" standing=0 gone=0
    while [ $SECONDS -lt $end ]; do
        read_hud
        if [ -n "$stop_at" ] && [ "$parking" = 1 ]; then
            release_keys
            return 0
        fi
        # The arrow blinks out for a moment as the count-down ends: gone for a second, a window covers it.
        if [ -z "$arrow" ]; then
            release_keys
            gone=$((gone + 1))
            [ $gone -ge 8 ] && return 0
            sleep 0.1
            continue
        fi
        gone=0
        read_speed
        side=$([ "$arrow" -gt 0 ] && echo Right || echo Left)
        turn=${arrow#-}
        if [ "$turn" -ge 70 ]; then
            turning=$side
        elif [ "$turn" -lt 8 ]; then
            turning=""
        fi
        if [ -n "$turning" ]; then most=20
        elif [ "$turn" -lt "$wide" ]; then most=$top
        else most=25
        fi
        [ "$most" -gt "$top" ] && most=$top
        # A throttle held through the count-down does not count after it: pressed again when the car stands.
        if [ "$held_pedal" = Up ] && [ "${kmh:-0}" = 0 ]; then
            standing=$((standing + 1))
            [ $standing -gt 10 ] && { hold_key held_pedal ""; standing=0; }
        else
            standing=0
        fi
        if [ "${kmh:-0}" -gt $((most + 6)) ]; then
            hold_key held_pedal Down
        elif [ "${kmh:-0}" -lt "$most" ]; then
            hold_key held_pedal Up
        else
            hold_key held_pedal ""
        fi
        if [ -n "$turning" ]; then
            hold_key held_steer "$turning"
            sleep 0.05
        elif [ "$turn" -gt 1 ] && [ "$turn" -lt "$wide" ]; then
            hold_key held_steer "$side"
            sleep "$(awk -v t="$turn" 'BEGIN { printf "%.2f", (t > 10 ? 10 : t) / 100 }')"
            hold_key held_steer ""
        else
            hold_key held_steer ""
            sleep 0.05
        fi
    done
    release_keys
}

# Waits up to SECONDS for the HUD's arrow to stand for a second: the drive has begun. (The orange of a button
# where the arrow is to come does not stay so long: its window closes.)
wait_for_drive() {
    local end=$((SECONDS + $1)) steady=0
    while [ $steady -lt 5 ]; do
        running || fail "the game ended while waiting for the drive to begin"
        [ $SECONDS -ge $end ] && fail "the drive did not begin within $1 s"
        read_hud
        if [ -n "$arrow" ]; then steady=$((steady + 1)); else steady=0; fi
        sleep 0.2
    done
}

# The main menu, with the day's bonus claimed when it is offered first. The bonus comes a moment after the menu.
to_main_menu() {
    wait_for 60 main_menu daily_bonus
    sleep 2
    if shows daily_bonus; then
        shot daily_bonus
        click C 640 480
        while shows daily_bonus; do sleep 0.2; done
        sleep 1
        wait_for 10 main_menu
    fi
}

# Plays a mission from the list until its end screen: the tile at X Y (1280 pixels wide) on the list's page PAGE,
# then DRIVE, the way of driving it: `bay` up through the gates and into a marked bay at walking pace, `zone` on
# to a finish zone at the speed of the traffic. Sets `seen` to mission_won or mission_lost, and leaves the end screen
# for the main menu by MENU, which collects the reward of a win.
play_mission() {
    local page=$1 x=$2 y=$3 drive=$4
    to_main_menu
    click L 240 305
    wait_for 10 missions
    shot missions
    [ "$page" = 2 ] && { click C 747 640; sleep 1.5; shot missions_page2; }
    click C "$x" "$y"
    wait_for_drive 60
    shot mission_drive
    if [ "$drive" = bay ]; then
        drive_route 50 12 25 bay
        drive_to_bay 50
    else
        drive_route 90 40 8
    fi
    wait_for 30 mission_won mission_lost crash out_of_time
    shot "mission_$seen"
    case $seen in
    crash | out_of_time)
        click C 640 515
        wait_for 30 mission_lost
        ;;
    esac
    click C 640 604
}

# The first mission that can be won (the first is a free drive) is 2, GATES AND BAY: up the avenue through the gates
# and into a marked bay. A player who cannot park it twice looks further down the list and takes 10, CITY TRAFFIC,
# a run to a finish zone up the avenue among the traffic.
win_mission() {
    local try
    for try in 1 2; do
        say "A mission: 2, GATES AND BAY, try $try"
        play_mission 1 525 270 bay
        [ "$seen" = mission_won ] && return 0
    done
    for try in 1 2; do
        say "A mission: 10, CITY TRAFFIC, try $try"
        play_mission 2 525 270 zone
        [ "$seen" = mission_won ] && return 0
    done
    fail "no mission was won in four tries"
}

# The lower SPEED TRAP of the city's races, a straight run up the north avenue: won at the speed of the traffic, in
# first place. MENU then pays the reward, as the end screen says, and goes back to the main menu.
win_race() {
    local try
    for try in 1 2 3; do
        say "A race: the SPEED TRAP up the north avenue, try $try"
        to_main_menu
        click R 1050 640
        wait_for 10 city_races
        [ "$try" = 1 ] && shot city_races
        click C 640 550
        wait_for 10 speed_trap
        [ "$try" = 1 ] && shot speed_trap
        click R 1070 590
        while shows city_races; do sleep 0.2; done
        wait_for_drive 60
        shot race_drive
        drive_route 240 80 8
        wait_for 30 race_won race_lost crash out_of_time
        shot "race_$seen"
        case $seen in
        race_won)
            shows collect || fail "the won race's end screen does not say which button collects the reward"
            click C 762 604
            to_main_menu
            shot race_reward_collected
            return 0
            ;;
        crash | out_of_time)
            click C 640 515
            wait_for 30 race_lost
            ;;
        esac
        click C 640 604
    done
    fail "the race was not won in $try tries"
}

# How much of the car on show is painted blue: the pixels of that paint where the garage shows the car.
blue_on_car() {
    ask count "$(mark_x R 600)" 300 600 260 47 134 231
    eval "$answer"
    echo "$count"
}

# The garage: the Dunlin, the second car on the tabs, is for sale. Short of coins, the player takes the offer of
# coins, pays for a pack in the simulated store, and buys the car; its button then offers to drive it.
buy_car() {
    say "The garage: the Dunlin bought"
    to_main_menu
    click L 240 490
    wait_for 10 garage
    shot garage
    click L 285 150
    wait_for 10 car_for_sale
    shot car_for_sale
    click R 1110 640
    wait_for 10 not_enough_coins buy_this_car
    if [ "$seen" = not_enough_coins ]; then
        shot not_enough_coins
        click C 510 460
        wait_for 10 store_dialog
        shot coin_pack
        click C 640 479
        wait_for 20 purchase_done
        shot coin_pack_bought
        click C 640 414
        wait_for 10 buy_this_car
    fi
    shot buy_this_car
    click C 640 460
    wait_for 10 drive_this
    shot car_bought
}

# Paints the bought car blue: the colour is seen on the car as soon as it is tapped, stays on it once applied, and
# is still on it after the game is closed and started again.
paint_car() {
    local before
    say "The paint shop: the Dunlin painted blue"
    before=$(blue_on_car)
    click R 908 640
    wait_for 10 paint
    click L 470 546
    sleep 1.5
    shot paint_blue
    [ "$(blue_on_car)" -gt $((before + 3000)) ] || fail "the blue tapped in the paint shop is not seen on the car"
    click R 1090 640
    sleep 1
    click L 70 65
    wait_for 10 garage
    sleep 1.5
    shot painted
    [ "$(blue_on_car)" -gt $((before + 3000)) ] || fail "the car is not blue in the garage after the paint was applied"
    say "Closing the game and starting it again: the paint is kept"
    kill "$game"
    wait "$game" 2>/dev/null || true
    start
    to_main_menu
    click L 240 490
    wait_for 30 garage
    click L 285 150
    wait_for 10 drive_this
    sleep 1.5
    shot paint_kept
    [ "$(blue_on_car)" -gt $((before + 3000)) ] || fail "the car's paint was not kept when the game started again"
}
